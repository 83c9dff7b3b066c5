// Writes the moment of every solar term of 1901 to 2048 as the npm package astronomia 4.2.0
// computes it, the independent reference of the term table's moments: the Sun's apparent
// longitude from the full VSOP87B theory of the Earth, with nutation and aberration (Meeus,
// Astronomical Algorithms, chapter 25). The same Espenak-Meeus Delta T as the table's
// generator turns its instants into universal time, so that the two differ by their
// ephemerides alone.
//
//     npm install astronomia@4.2.0
//     node astronomia_terms.mjs > astronomia_4.2.0_terms.tsv

import { julian, planetposition, solar } from "astronomia";
import vsop87Bearth from "astronomia/data/vsop87Bearth";

const earth = new planetposition.Planet(vsop87Bearth);
const NAMES = ("小寒 大寒 立春 雨水 惊蛰 春分 清明 谷雨 立夏 小满 芒种 夏至 " +
               "小暑 大暑 立秋 处暑 白露 秋分 寒露 霜降 立冬 小雪 大雪 冬至").split(" ");
const DEGREES_A_DAY = 360 / 365.2422;
const UNIX_EPOCH_JD = 2440587.5;

// calendar/make_solar_term_table.py's, at the middle of the term's month.
function deltaTSeconds(year, month) {
  const y = year + (month - 0.5) / 12;
  let t;
  if (y < 1920) {
    t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t ** 2 + 0.0061966 * t ** 3 - 0.000197 * t ** 4;
  }
  if (y < 1941) {
    t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t ** 2 + 0.0020936 * t ** 3;
  }
  if (y < 1961) {
    t = y - 1950;
    return 29.07 + 0.407 * t - t ** 2 / 233 + t ** 3 / 2547;
  }
  if (y < 1986) {
    t = y - 1975;
    return 45.45 + 1.067 * t - t ** 2 / 260 - t ** 3 / 718;
  }
  if (y < 2005) {
    t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t ** 2 + 0.0017275 * t ** 3 +
           0.000651814 * t ** 4 + 0.00002373599 * t ** 5;
  }
  t = y - 2000;
  return 62.92 + 0.32217 * t + 0.005589 * t ** 2;
}

// The TT Julian day at which the Sun's apparent longitude reaches the term's.
function termInstant(year, term) {
  const target = ((285 + 15 * term) % 360) * Math.PI / 180;
  let jde = julian.CalendarGregorianToJD(year, 1, 1) + 5 + 15.22 * term;
  for (let step = 0; step < 8; ++step) {
    const gap = target - solar.apparentVSOP87(earth, jde).lon;
    const behind = Math.atan2(Math.sin(gap), Math.cos(gap));
    jde += (behind * 180 / Math.PI) / DEGREES_A_DAY;
  }
  return jde;
}

const lines = [
  "# The moments of the solar terms, 1901 to 2048, in UTC+8, as the npm package astronomia",
  "# 4.2.0 (MIT licence, see astronomia_4.2.0.LICENSE) computes them, written by",
  "# tests/calendar/astronomia_terms.mjs: date, time to the tenth of a second (cut), name.",
];
for (let year = 1901; year <= 2048; ++year) {
  for (let term = 0; term < 24; ++term) {
    const month = Math.floor(term / 2) + 1;
    const ut = termInstant(year, term) - deltaTSeconds(year, month) / 86400;
    const tenths = Math.floor(((ut - UNIX_EPOCH_JD) * 86400 + 8 * 3600) * 10);
    const local = new Date(tenths * 100).toISOString();
    lines.push(`${local.slice(0, 10)}\t${local.slice(11, 21)}\t${NAMES[term]}`);
  }
}
console.log(lines.join("\n"));
