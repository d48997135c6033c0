// Storage of the form model's tables, and the fixed attachment table and form orders.
#include "forms/NYroot.h"

namespace ny92 {

// Holds the form model's shared state, which starts with no copies and the system screens current;
// init_forms fills the catalogue and set_addr repoints the current-form pointers.
table4 form[kFormKinds];
table5 actforms[kMaxCopies];
// append_copy increments this before storing, so index 0 stays free to mean none in firstcpy and
// lastcpy.
int16_t ctr5 = 0;
int16_t frminmem = 0;
int16_t datainbuff = 0;
int16_t formseq[kMaxCopies];
int16_t fctr = -1;

// For example, {18, 1, 22} attaches kind 18 to field 22 of kind 1.
const xref ref[] = {
    {18, 1, 22},  {16, 1, 75},  {15, 1, 89},  {5, 1, 96},   {9, 1, 106},  {10, 1, 110},
    {7, 1, 115},  {14, 1, 119}, {13, 1, 126}, {12, 1, 127},
    {18, 2, 22},  {9, 2, 61},   {10, 2, 64},  {7, 2, 68},   {12, 2, 75},
    {18, 3, 22},  {11, 3, 37},  {16, 3, 101}, {15, 3, 115}, {6, 3, 116},  {9, 3, 131},
    {10, 3, 133}, {14, 3, 141}, {13, 3, 148}, {12, 3, 149},
    {4, 5, 0},    {8, 5, 10},   {4, 6, 0},    {8, 6, 10},
    {0xFF, 0, 0}};
const uint8_t display_seq[] = {2, 1, 3, 5, 6, 11, 4, 12, 13, 7, 8, 9, 10, 14, 15, 16, 17, 18, 0xFF};
// A walk must catch 254 before indexing form, which has 19 entries.
const uint8_t print_seq[] = {2, 1, 3, 5, 6, 4, 8, 7, 11, 9, 10, 13, 254, 14, 15, 16, 17, 12, 18, 0xFF};

table1a duser[kMaxItems], dsupp[kMaxItems];
textitem tuser[kMaxItems], tsupp[kMaxItems];
uint8_t puser[kMaxItems];
char buff_scr[kSysTextBytes], buff_supp[kFormTextBytes];
char menu_lblbuff[kSysLabelBytes], form_lblbuff[kFormLabelBytes];
char* form_lblptr = form_lblbuff;
char* menu_lblptr = menu_lblbuff;

// These defaults match what set_addr(0) selects.
table1a* actd = duser;
textitem* actt = tuser;
uint8_t* actp = puser;
void* dataptr = nullptr;
uint16_t databytes = 0;

char name_buff[500], desc_buff[1000], long_buff[2500];

}  // namespace ny92
