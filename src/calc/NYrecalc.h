// The computation of each form kind: one routine per kind, run for the copy of that kind in
// memory (see recalc0.h for the driver that dispatches to them). Each supporting computation
// begins by making its kind's record the occupant of u; the main-form computations work on
// fNY201. None reports anything or stops: a computation only rewrites its computed lines.
#pragma once

namespace ny92 {

void calc_NY201();     // IT-201 (kind 1)
void calc_NY200();     // IT-200 (kind 2)
void calc_NY203();     // IT-203 (kind 3)
void calc_NY112R();    // IT-112-R (kind 4)
void calc_NY201ATT();  // IT-201-ATT (kind 5)
void calc_NY203ATT();  // IT-203-ATT (kind 6)
void calc_NY214();     // IT-214 (kind 7)
void calc_NY220();     // IT-220 (kind 8)
void calc_NYC203(int copy);  // NYC-203 (kind 9), copy number 1 or 2
void calc_NYY203(int copy);  // Y-203 (kind 10), copy number 1 or 2
void calc_NYA();       // Schedule A of IT-203 (kind 11)
void calc_NY2105();    // IT-2105 (kind 12)
void calc_NY21059();   // IT-2105.9 (kind 13)
void calc_NYWS1();     // WS1 (kind 14)
void calc_NYWS2();     // WS2 (kind 15)
void calc_NYWS3();     // WS3 (kind 16)
void calc_LIST(int entry);  // LIST (kind 17), copy entry `entry`
void calc_NOTES();     // NOTES (kind 18)

}  // namespace ny92
