// Building blocks of the resident return IT-201 that the other main forms and the estimate
// share: the state and city household credits and the age reached in the tax year.
#pragma once
#include <cstdint>

namespace ny92 {

// The tax year's two digits.
inline constexpr int16_t currentyear = 92;

// Two-digit year and month of the date AgeOf last read.
extern int16_t yy, mm;

// The age reached during the tax year by someone born on mdy ("MM/DD/YY"): currentyear minus
// the year, or 0 when the year reads 0 (a blank date). Stores the year in yy and the month in
// mm. A pair that does not start with a digit (after blanks) reads as 0.
int16_t AgeOf(const char* mdy);

// New York State household credit, cents, for federal AGI agi and count exemptions under
// fNY201.filstat: the single table for "1", base plus count times the per-exemption amount
// otherwise; halved (truncating) and passed through round for "3"; 0 when fNY201.adep is "Y".
int32_t state_hshld_credit(int32_t agi, int16_t count);

// New York City household credit, cents: one amount for "1", count times the per-exemption
// amount otherwise (halved with percent_of for "3"); 0 when fNY201.adep is "Y" or
// fNY201.nyctax is not "Y".
int32_t city_hshld_credit(int32_t agi, int16_t count);

// The exemptions the household credits count on a main form, mfsln6e + fedexempts, held
// within 16 bits (at 32767 above, -32768 below) so that a large count never wraps.
int16_t hshld_count(int16_t mfsln6e, int16_t fedexempts);

}  // namespace ny92
