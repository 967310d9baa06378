#pragma once
// The one record of a T-network design: the nine parameters, the working values of the current
// network, the modified terminations, image impedances, power budget and phase, and the
// procedures that compute them. Reactances are signed (inductive positive); F is in MHz, so
// OMEGA is in Mrad/s, capacitances come out in pF and inductances in uH.

#include <cstdint>

// What went wrong in a calculation whose inputs leave some results without a real value.
// The values that could still be computed stay in the design state; each fault names the
// results it leaves not finite, and any other result that is not finite is a NonFiniteResult.
enum class Fault : std::uint8_t {
    // F is zero: OMEGA is 0, so C1, C2 and L are infinite. The reactances do not depend on
    // the frequency, so everything else is computed as usual.
    ZeroFrequency = 1U << 0,
    // A capacitor scan, of the lossless design or of the lossy one, gave up after a bounded
    // number of passes before both capacitances were strictly below CMAX: A would have to
    // grow beyond reason, as at frequencies many decades below 1 MHz. Its last pass's values
    // stand, so C1 or C2 may be at or above CMAX or infinite. Not reported with ZeroFrequency,
    // which explains it, nor for capacitances that are not numbers: a scan stops at once on
    // those, which come of an overflow that no A mends (a NonFiniteResult).
    CapacitorLimitNotMet = 1U << 1,
    // WATTS <= 0: EFF is not finite, and for negative WATTS none of the twelve budget fields
    // IIN to VOUT is (zero power gives zero currents, voltages and dissipations).
    PowerNotPositive = 1U << 2,
    // RS3 <= 0: no real input current, so the twelve budget fields IIN to VOUT are not finite
    // (or, with WATTS negative as well, finite and meaningless).
    InputResistanceNotPositive = 1U << 3,
    // Any other result that is not a finite number: an overflow, which takes inputs far beyond
    // any practical value.
    NonFiniteResult = 1U << 4,
};

// A small set of faults, empty when the design computed cleanly.
class FaultSet {
  public:
    void add(Fault fault) { bits_ |= static_cast<std::uint8_t>(fault); }
    bool has(Fault fault) const { return (bits_ & static_cast<std::uint8_t>(fault)) != 0; }
    bool empty() const { return bits_ == 0; }
    void clear() { bits_ = 0; }
    bool operator==(const FaultSet&) const = default;

  private:
    std::uint8_t bits_ = 0;
};

// How CALCLOSSES works out the budget: in extended precision, as the results screen shows it;
// or in double wherever every input is of ordinary size, which differs from that by a rounding
// or two in the last digits, for a plan whose figures need no more.
enum class BudgetArithmetic : std::uint8_t { Extended, DoubleWhereOrdinary };

// Whether a results pass works out the angles: the coil node's AC and the phase shift AN; or
// leaves them out, for a plan whose outputs show neither. Left out, they keep the values they
// had, and the faults judge them by the arguments of their arctangents (phase_has_value).
enum class PhaseFigures : std::uint8_t { Computed, LeftOut };

struct DesignState {
    // Parameters.
    double F = 0;      // operating frequency, MHz
    double RG = 0;     // required (purely resistive) network input resistance, ohm
    double RIN = 0;    // load impedance, series resistance, ohm
    double XIN = 0;    // load impedance, series reactance, signed, ohm
    double AA = 0;     // the parameter "A" as the user set it
    double QL = 0;     // coil Q
    double QC = 0;     // Q of both capacitors
    double CMAX = 0;   // maximum capacitor setting, pF
    double WATTS = 0;  // RF power fed into the network, W

    // Current design: lossless after TMATCH1, lossy (the one shown) after TMATCH2.
    double OMEGA = 0;  // 2 pi F, Mrad/s
    double A = 0;      // working "A", raised by factors of 1.001 until both capacitors fit
    double XL = 0;     // coil reactance, ohm
    double QQ = 0;     // sqrt(A*A - 1)
    double X1 = 0;     // reactance of the input arm C1, ohm
    double X2 = 0;     // reactance of the output arm C2, ohm
    double C1 = 0;     // pF, negative when the arm needs an inductor
    double C2 = 0;     // pF, negative when the arm needs an inductor
    double L = 0;      // uH

    // Modified terminations: the loss resistances folded into the two ends.
    double RQ = 0;  // RG less C1's loss resistance, ohm
    double RP = 0;  // output image resistance plus C2's loss resistance, ohm
    double XP = 0;  // output image reactance, ohm

    // Image impedances and the coil node (junction of C1, coil and C2).
    double RS3 = 0, XS3 = 0;  // input image impedance, ohm
    double RS4 = 0, XS4 = 0;  // output image impedance, ohm
    double ZC = 0;            // signed magnitude of the coil-node impedance, ohm
    double AC = 0;            // phase angle of the coil-node impedance, rad
    double TAC = 0;           // the tangent AC is the principal arctangent of

    // Power budget; rms values except the peak capacitor voltages V1 and V2.
    double IIN = 0, ICOIL = 0, IOUT = 0;  // A
    double VIN = 0, VCOIL = 0, VOUT = 0;  // V
    double WC1 = 0, WC2 = 0, WL = 0;      // W
    double EFF = 0;                       // percent
    double V1 = 0, V2 = 0;                // V peak

    double AN = 0;  // phase lead of the output voltage over the input voltage, degrees

    char CHOICE = ' ';  // last key accepted on a page or the results screen, upper case
    char FLAG = 'B';    // 'A' when RQ * RP < 2 (very low efficiency), else 'B'

    FaultSet faults{};  // what the last calculate() could not compute
    BudgetArithmetic budget_arithmetic = BudgetArithmetic::Extended;
    PhaseFigures phase_figures = PhaseFigures::Computed;

    void TMATCH1();             // lossless T-match with the capacitor limit
    void OUTPUTIMAGE();         // output image impedance RS4 + jXS4
    void MODIFYTERMINATIONS();  // RQ, RP, XP from the lossless design
    void TMATCH2();             // lossy T-match between RQ and RP - jXP
    void INPUTIMAGE();          // input image impedance RS3 + jXS3, ZC, TAC and AC
    void CALCLOSSES();          // currents, voltages, dissipations, efficiency
    void PHASESHIFT();          // AN

    // The bounds every results pass applies before it calculates (the table of parameters):
    // RIN, AA, QL, QC and CMAX are moved into them; a value at its bound stays.
    void apply_bounds();
    // The whole calculation, from the parameters alone: TMATCH1, OUTPUTIMAGE,
    // MODIFYTERMINATIONS, TMATCH2, INPUTIMAGE, OUTPUTIMAGE, CALCLOSSES, PHASESHIFT; then
    // records in `faults` what could not be computed. Never throws, always ends.
    void calculate();
};

// Whether AC and AN have values, judged by the arguments of their arctangents alone, so also
// where they are left out: an arctangent is not a number exactly where its argument is not, and
// AN sums three of them.
bool phase_has_value(const DesignState& design);

// The total loss of the network in decibels, 10 log10(100 / EFF), written with the natural
// logarithm and 10 / ln 10 rounded to 4.343, in extended precision. An efficiency of zero or
// less has no such loss: not a number.
double total_loss_db(const DesignState& design);
// The same loss for an efficiency `efficiency_pct`.
double total_loss_db(double efficiency_pct);
