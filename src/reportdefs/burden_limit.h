// UpdateBurdenLimit: the window "Burden Setup" of an analysis definition of
// report format "K", opened from the definition form's "Custom Burden
// Reporting" on the definition in the JCLimits buffer. It edits the buffer
// only; the form saves the definition.
//
//   - "Print Overall Burden Line" is on when the definition has a burden
//     mask (burdenCostTypes, analysis_definition.h), and enables the cost
//     types and "Burden Percent";
//   - the six cost types read the mask (1 Labor, 2 Material, 4 Subcontract,
//     8 Equipment, 16 General, 32 the company's sixth type); a mask above 63
//     ticks all six;
//   - "Burden Percent" writes the definition's burden percent at once;
//   - "OK" stores the ticked types as the mask, or 0 when "Print Overall
//     Burden Line" is off; closing any other way keeps the mask.
#pragma once

#include <array>
#include <cstdint>

namespace vltjc {

void UpdateBurdenLimit();

// The six cost types' boxes of a mask (Labor first), and the mask of boxes.
std::array<bool, 6> burdenCostTypeBoxes(std::uint8_t mask);
std::uint8_t burdenMask(const std::array<bool, 6>& boxes);

}  // namespace vltjc
