// The return records: the main record shared by IT-201, IT-200 and IT-203, one record per
// supporting form kind (sharing the area `u`), and the block of results carried between form
// computations. Texts of n characters are char[n + 1] (NUL-terminated); money is int32 cents.
#pragma once
#include <cstdint>

namespace ny92 {

// IT-201, IT-200 and IT-203 (kinds 1 to 3). lineNa: IT-203 New York State column of line N;
// nrN: IT-203 line N where it numbers apart from IT-201.
struct xNY201 {
  char yname[21], lname[21], yssn[12], yocc[21], yphone[13], ydob[9];
  char sname[21], slname[21], sssn[12], socc[21], sphone[13], sdob[9];
  char addr[36], city[26], state[3], zip[11], county[16], schname[26], schcode[11];
  char permaddr[36], permcity[26], permzip[11];
  char notepad;
  char deceasedname[11], deceaseddate[9];
  char filstat, feditemize, adep, noforms;
  int16_t fedexempts;
  int32_t line1, line2, line3, line4, line5, line6, line7, line8, line9, line10, line11, line12,
      line13, line14, line15;
  char othincdesc[26];
  int32_t line16, line17;
  char fedadjdesc[21];
  int32_t line18, line19, line20, line21;
  char othadddesc[21];
  int32_t line22, line23, line24, line25, line26, line27a, line27b, line27;
  char othsubdesc[21];
  int32_t line28, line29, line30, line31, line32, line33, line34, line35, line36, line37, line38,
      line39, line40, line41, line42, line43, line44, line45, line46, line47;
  char standard, itemize;
  int32_t line48;
  int16_t exemp;
  int32_t line49, line50, line51;
  int16_t qualchild;
  int32_t fedchildcare;
  int32_t line52;
  int32_t mfsln19;
  int16_t mfsln6e;
  int32_t line53;
  char itatt;
  int32_t line54, line55, line56, line57, line58;
  char nyctax;
  int32_t line59, line60, line61, line62, line63;
  char yonktax;
  int32_t line64, line65, line66, line67;
  int32_t wildlife, tottax, proptaxcred;
  int32_t nywithheld, nycwithheld, ywithheld;
  int32_t estpaid, totpaid;
  int32_t overpaid, refund, applied, balancedue;
  char checkbox;
  int32_t penalty;
  char esttax;
  char tpcode, tpse;
  char tpfirm[31], tpeid[12], tpname[31], tpaddr[31], tpcity[21], tpstate[3], tpzip[11],
      tpssn[12], tpphone[13], tpefin[7];
  char pyintony, dated1[9];
  char pyoutnyinc, dated2[9];
  char pyoutnynoinc, dated3[9];
  char liveinNY;
  int32_t line1a, line2a, line3a, line4a, line5a, line6a, line7a, line8a, line9a, line10a,
      line11a, line12a, line13a, line14a, line15a, line16a, line17a, line18a, line19a, line26a;
  int32_t nr56, nr57, nr58, nr59, nr60, nr61, nr62, nr63, nr64, nr65, nr66;
};

// IT-112-R (kind 4).
struct xNY112R {
  int32_t res1a, res1b, res2a, res2b, res3a, res3b, res4a, res4b, res5a, res5b, res6a, res6b,
      res7a, res7b, res8a, res8b, res9a, res9b, res10a, res10b, res11a, res11b, res12a, res12b,
      res13a, res13b, res14a, res14b, res15a, res15b, res16a, res16b, res17a, res17b, res18a,
      res18b, res19a, res19b;
  int32_t res20a, res21a, res21b, res22a, res22b, res23a, res23b;
  char res24[26];
  int32_t res25, res26, res27, res28, res29;
  char res30[21];
  int32_t res31, res32, res33, res34, res35, res36, res37, res38, res39, res40, res41, res42,
      res43, res44, res45, res46, res47, res48, res49, res50, res51;
};

// IT-201-ATT (kind 5).
struct xNY201ATT {
  int32_t att1, att2, att3, att4, att5, att6, att7, att8, att9, att10, att11, att12, att13, att14;
  int32_t atta1, atta2, atta3, atta4;
  int32_t att15, att16, att17, att18, att19;
  int32_t attb1, attb2, attb3, attb4;
  int32_t att20, att21, att22, att23, att24;
};

// IT-203-ATT (kind 6).
struct xNY203ATT {
  int32_t att1, att2, att3, att4, att5, att6, att7, att8, att9, att10, att11, att12, att13, att14;
  int32_t atta1, atta2, atta3, atta4, atta5, atta6, atta7, atta8, atta9, atta10;
  int32_t att15, att16, att17, att18, att19;
  int32_t attb1, attb2, attb3, attb4;
  int32_t att20, att21, att22, att23, att24;
};

// IT-214 (kind 7). Household members 1 to 8 are elements 0 to 7 of the three arrays.
struct xNY214 {
  char prop1y, prop1n;
  int16_t prop2;
  char prop3y, prop3n;
  char propssn[12];
  char prop4y, prop4n, prop5y, prop5n, prop6y, prop6n, prop7y, prop7n, propown, proprent, prop9y,
      prop9n;
  int32_t prop18, prop19, prop20, prop21, prop22;
  int32_t prop23pct, prop23, prop24, prop25;
  char propname26[8][26];
  char propssn26[8][12];
  char propdob26[8][9];
  int16_t prop26;
  int32_t prop27, prop28, prop29, prop30, prop31, prop32, prop33, prop34;
  int32_t prop10, prop11, prop12, prop13, prop14, prop15, prop16, prop17;
  int32_t propamt;
};

// IT-220 (kind 8).
struct xNY220 {
  char minit201, minit203;
  int32_t min1a, min1b, min2a, min2b, min3a, min3b, min4a, min4b, min5a, min5b, min6a, min6b,
      min7a, min7b, min8a, min8b, min9a, min9b, min10a, min10b, min11a, min11b, min12a, min12b,
      min13a, min13b, min14a, min14b;
  int32_t min15a, min16a, min15b, min16b;
  int32_t min17, min18, min19, min20, min21, min22, min23, min24;
};

// NYC-203 (kind 9). nycwho "1": the taxpayer's copy, otherwise the spouse's.
struct xNYC203 {
  char nycwho;
  char nycay1, nycan1;
  char nycafrom[9], nycato[9];
  int16_t nycmonths;
  char nycay2, nycan2, nycaby, nycabn;
  int16_t nycabdays;
  char nycabaddr[26], nycacname[21], nycacaddr[26], nycaceid[12], nycacact[21];
  char nycacsole, nycacpartner, nycacother;
  int32_t nyc1, nyc2, nyc3, nyc4, nyc5, nyc6, nyc7, nyc8, nyc9, nyc10;
  int16_t nyc11, nyc12, nyc13, nyc14, nyc15, nyc16, nyc17, nyc18, nyc19, nyc20;
  int32_t nycpct;
  int32_t nyc21, nyc22a, nyc22b, nyc23a, nyc23b, nyc24a, nyc24b, nyc25a, nyc25b, nyc25c, nyc26a,
      nyc26b, nyc26c, nyc27a, nyc27b, nyc27c;
  int32_t nyc28, nyc29, nyc30, nyc31;
};

// Y-203 (kind 10). ywho "1": the taxpayer's copy, otherwise the spouse's.
struct xNYY203 {
  char ywho;
  char yay1, yan1;
  char yafrom[9], yato[9];
  int16_t ymonths;
  char yay2, yan2, yaby, yabn;
  int16_t yabdays;
  char yabaddr[26], yacname[21], yacaddr[26], yaceid[12], yacact[21];
  char yacsole, yacpartner, yacother;
  int32_t y1, y2, y3, y4, y5, y6, y7;
  int16_t y8, y9, y10, y11, y12, y13, y14, y15, y16, y17;
  int32_t ypct, y18, y19a, y19b, y20a, y20b, y21a, y21b, y22a, y22b, y22c, y23a, y23b, y23c,
      y24a, y24b, y24c;
  int32_t y25, y26, y27, y28;
};

// IT-203 Schedule A (kind 11); the int16 members are day counts.
struct xNYA {
  int32_t schafed, schaa;
  int16_t schab, schac1, schac2, schac3, schac4, schac5, schac, schad, schae, schaf;
  int32_t schapct, schag, schaoth, schatot;
  int16_t schah;
};

// IT-2105 (kind 12).
struct xNY2105 {
  char estprime;
  int32_t est1a1, est1a2, est1a3, est1b1, est1b2, est1b3, est1c, est1d, est1e, est1f;
  int32_t est2a, est2b, est2c, est2d, est2e, est3;
  int16_t estdep;
  int32_t est4, est5, est6a;
  char estnycres;
  int32_t est6b;
  char estnycnonres;
  int32_t est6c, est7, est8, est9, est10a, est10b, est10c, est10d, estnonrespct, est11, est12a,
      est12b, est13a, est13b, est14a, est14b, est15a, est15b, est16, est17;
  char estyonkres;
  int32_t est18a;
  char estyonknonres;
  int32_t est18b, est18c, est19a, est19b, est19c;
  char farmfish;
  int32_t est20a, est20b, est20c;
  char est21caution[12];
  int32_t est21a, est21b, est21c, est22a, est22b, est22c, est23a, est23b, est23c, est24a, est24b,
      est24c, estover;
  int32_t esdue1, estinstall1a, estinstall1b, estinstall1c;
  int32_t esdue2, estinstall2a, estinstall2b, estinstall2c;
  int32_t esdue3, estinstall3a, estinstall3b, estinstall3c;
  int32_t esdue4, estinstall4a, estinstall4b, estinstall4c;
};

// IT-2105.9 (kind 13). The four-element arrays hold one value per installment.
struct xNY21059 {
  char penqa, penqb, penshort;
  int32_t penpay1, penpay2, penpay3, penpay4, penpay5;
  int32_t penest1;
  char penestdt1[9];
  int32_t penest2;
  char penestdt2[9];
  int32_t penest3;
  char penestdt3[9];
  int32_t penest4;
  char penestdt4[9];
  int32_t penfile;
  char penfiledt[9];
  char BoxA, BoxB, BoxC, BoxD;
  int32_t pen1, pen2, pen3, pen4, pen5, pen6, pen7, pen8, pen9, pen10, pen11;
  char pendate12[9];
  int32_t pen12, pen13;
  int32_t pen16[4], pen14[4], pen15[4], pen17[4], pen18[4], pen19[4];
  char pendummy;
  char pendate20[9];
  int16_t pendays20;
  char penrate20[8];
  int32_t pen21;
  char pendate22[9];
  int16_t pendays22;
  char penrate22[8];
  int32_t pen23;
  char pendate24a[9];
  int16_t pendays24a;
  char penrate24a[8];
  char pendate24b[9];
  int16_t pendays24b;
  char penrate24b[8];
  char pendate24c[9];
  int16_t pendays24c;
  char penrate24c[8];
  char penrate24[8];
  int32_t pen25;
  char pendate26[9];
  int16_t pendays26;
  char penrate26[8];
  int32_t pen27, pen28;
};

// Worksheets (kinds 14 to 16).
struct xNYWS1 {
  int32_t ws78a, ws78b, ws78c, ws78d, ws78e, ws78f, ws78g;
};
struct xNYWS2 {
  int32_t tax1, tax2, tax3, tax4, tax5, tax6;
  char tax7[11];
  int32_t tax8, tax9, tax1a, tax1b;
  char dummy;
};
struct xNYWS3 {
  int32_t sub1, sub2, sub3, sub4, sub5, sub6, sub7;
};

// Supporting detail (kind 17): lsupp names the line it supports, ltot totals lamt.
struct xLIST {
  char lsupp[41];
  int32_t ltot;
  char ldesc[41];
  char lbuffer[45][31];
  int32_t lamt[45];
};

// Notes (kind 18).
struct xNOTES {
  char line1[71], line2[71], line3[71], line4[71], line5[71], line6[71], line7[71], line8[71],
      line9[71], line10[71], line11[71], line12[71], line13[71], line14[71], line15[71],
      line16[71], line17[71], line18[71], line19[71], line20[71], line21[71], line22[71],
      line23[71], line24[71], line25[71], line26[71], line27[71], line28[71], line29[71],
      line30[71], line31[71], line32[71], line33[71], line34[71], line35[71], line36[71];
};

// The supporting-form area: the record of the kind named by datainbuff.
union taxvalues {
  xNY112R fNY112R;
  xNY201ATT fNY201ATT;
  xNY203ATT fNY203ATT;
  xNY214 fNY214;
  xNY220 fNY220;
  xNYC203 fNYC203;
  xNYY203 fNYY203;
  xNYA fNYA;
  xNY2105 fNY2105;
  xNY21059 fNY21059;
  xNYWS1 fNYWS1;
  xNYWS2 fNYWS2;
  xNYWS3 fNYWS3;
  xLIST fLIST;
  xNOTES fNOTES;
};

// Results one form's computation hands to another. The per-copy arrays of NYC-203 (nyc) and
// Y-203 (yk) are indexed by copy number 1 or 2; element 0 is unused. The return file stores
// the block in its own fixed 146-byte order, not as this struct's bytes.
struct xSAVE {
  int32_t sv_minstate;     // IT-220 min23
  int32_t sv_mincity;      // IT-220 min24
  int32_t sv_attcred[5];   // IT-201-ATT / IT-203-ATT att1, att2, att3, att4, att6
  int32_t sv_rescred;      // IT-112-R res50 + res29
  int32_t sv_rescarry;     // IT-112-R res51
  int32_t sv_estpay[6];    // WS1 ws78a to ws78f
  int32_t sv_spare;        // only cleared
  char sv_nycwho[3];       // NYC-203 copy n: nycwho
  char sv_ykwho[3];        // Y-203 copy n: ywho
  int32_t sv_nyctax[3];    // NYC-203 copy n: nyc9
  int32_t sv_yktax[3];     // Y-203 copy n: y6
  int32_t sv_nycwages[3];  // NYC-203 copy n: nyc1
  int32_t sv_ykwages[3];   // Y-203 copy n: y1
  int32_t sv_nycse[3];     // NYC-203 copy n: nyc5
  int32_t sv_ykse[3];      // Y-203 copy n: y2
  int32_t sv_atta1;        // IT-201-ATT / IT-203-ATT atta1
};

extern xNY201 fNY201;
extern taxvalues u;
extern xSAVE fSAVE;

}  // namespace ny92
