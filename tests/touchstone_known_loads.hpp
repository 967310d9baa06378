/*
 * Gives one set of three loads as Touchstone text in S, Z and Y form, so that a reader can be
 * checked against a single pair of expected arrays. Entry i of the frequencies, entry i of the
 * loads and data line i of a text describe the same point, so a change to one array means
 * recalculating each text.
 */
#pragma once
// Touchstone files written by hand for three known impedances, in every form the reader takes:
// the reader's tests and the planner's read them back.

#include <complex>

// The reader's test compares these with ==, so the texts spell them with the same decimals and in
// MHz.
inline constexpr double kKnownMhz[] = {1.8, 7.15, 14.2};
inline const std::complex<double> kKnownLoads[] = {{20, 30}, {150, -75}, {7.5, -12}};

// Each text holds 20 + j30, 150 - j75 and 7.5 - j12 ohm at 1.8, 7.15 and 14.2 MHz; the values
// are the shortest decimals that read back to the exact doubles of each form.
struct KnownLoadsText {
    const char* form;
    const char* text;
};

// For 150 - j75 on 75 ohm, z = 2 - j1 and S = (z - 1) / (z + 1) = 0.4 - j0.2. Version 1 texts hold
// Z and Y relative to R (20 / 50 = 0.4), version 2 texts hold plain ohms and siemens, and
// [Reference] overrides R.
inline const KnownLoadsText kKnownLoadsTexts[] = {
    {"S MA",
     "# MHz S MA R 50\n"
     "1.8 0.5570860145311556 111.80140948635183\n"
     "7.15 0.5852057359806528 -16.313852426260556\n"
     "14.2 0.7518303631854782 -152.4446341584167\n"},
    {"S DB",
     "# MHz S DB R 50\n"
     "1.8 -5.081554884596312 111.80140948635183\n"
     "7.15 -4.653828514484183 -16.313852426260556\n"
     "14.2 -2.477602779743185 -152.4446341584167\n"},
    {"S RI, decimal R 75.0",
     "# MHz S RI R 75.0\n"
     "1.8 -0.4357682619647355 0.4534005037783375\n"
     "7.15 0.4 -0.2\n"
     "14.2 -0.78051149239236 -0.2589834898025251\n"},
    {"Z RI normalised to 50",
     "# MHz Z RI R 50\n"
     "1.8 0.4 0.6\n"
     "7.15 3.0 -1.5\n"
     "14.2 0.15 -0.24\n"},
    {"Z MA normalised to 75",
     "# MHz Z MA R 75\n"
     "1.8 0.48074017006186526 56.309932474020215\n"
     "7.15 2.23606797749979 -26.56505117707799\n"
     "14.2 0.18867962264113208 -57.9946167919165\n"},
    {"Y RI normalised to 50",
     "# MHz Y RI R 50\n"
     "1.8 0.7692307692307692 -1.153846153846154\n"
     "7.15 0.26666666666666666 0.13333333333333333\n"
     "14.2 1.8726591760299625 2.9962546816479403\n"},
    {"Y DB normalised to 50",
     "# MHz Y DB R 50\n"
     "1.8 2.8399665636520095 -56.30993247402022\n"
     "7.15 -10.511525224473813 26.56505117707799\n"
     "14.2 10.963674839157624 57.99461679191651\n"},
    {"version 2, S MA, [Reference] 75 over R 50",
     "[Version] 2.0\n"
     "# MHz S MA R 50\n"
     "[Number of Ports] 1\n"
     "[Number of Frequencies] 3\n"
     "[Reference] 75\n"
     "[Network Data]\n"
     "1.8 0.6288608709104238 133.86397196031191\n"
     "7.15 0.447213595499958 -26.56505117707799\n"
     "14.2 0.8223567581936951 -161.64350918538247\n"
     "[End]\n"},
    {"version 2, Z RI in ohms",
     "[Version] 2.0\n"
     "# MHz Z RI R 75\n"
     "[Number of Ports] 1\n"
     "[Number of Frequencies] 3\n"
     "[Network Data]\n"
     "1.8 20.0 30.0\n"
     "7.15 150.0 -75.0\n"
     "14.2 7.5 -12.0\n"
     "[End]\n"},
    {"version 2, Y MA in siemens",
     "[Version] 2.0\n"
     "# MHz Y MA R 75\n"
     "[Number of Ports] 1\n"
     "[Number of Frequencies] 3\n"
     "[Reference] 50\n"
     "[Network Data]\n"
     "1.8 0.02773500981126146 -56.309932474020215\n"
     "7.15 0.005962847939999439 26.56505117707799\n"
     "14.2 0.07066652533375734 57.9946167919165\n"
     "[End]\n"},
};
