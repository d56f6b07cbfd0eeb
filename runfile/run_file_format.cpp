#include "run_file_format.h"

#include <algorithm>
#include <charconv>

namespace runfile {

const std::array<ValueTag, 28> kValueTags = {{
    {"&Co& ", 5, 2}, {"&Bo& ", 5, 3},  {"&Ur& ", 5, 2},  {"&Xe& ", 5, 2}, {"&WW& ", 8, 2},
    {"&PV& ", 5, 2}, {"&PG& ", 5, 2},  {"&T1& ", 5, 2},  {"&T2& ", 5, 2}, {"&DT& ", 5, 2},
    {"&Q1& ", 5, 2}, {"&RR& ", 7, 4},  {"&FL& ", 7, 2},  {"&T3& ", 5, 2}, {"&T4& ", 5, 2},
    {"&SG& ", 5, 2}, {"&SV1& ", 5, 2}, {"&SV2& ", 5, 2}, {"&Q2& ", 5, 2}, {"&T5& ", 5, 2},
    {"&T6& ", 5, 2}, {"&V3& ", 5, 1},  {"&Q3& ", 5, 2},  {"&G1& ", 5, 2}, {"&G2& ", 5, 2},
    {"&EL& ", 5, 2}, {"&HAT& ", 5, 2}, {"&GWS& ", 5, 2},
}};

const std::array<std::string_view, 14> kPenaltyTags = {
    "&HWO& ", "&HXE& ", "&HT1& ", "&HT2& ", "&HDT& ", "&HPG& ", "&HT3& ",
    "&HT4& ", "&HQ2& ", "&HT6& ", "&HQ3& ", "&HG1& ", "&HG2& ", "&HEL& ",
};

std::string_view ReaderTag(std::string_view tagAsWritten) {
    if (!tagAsWritten.empty() && tagAsWritten.back() == ' ') tagAsWritten.remove_suffix(1);
    return tagAsWritten;
}

std::string FormatFixed(double value, int width, int decimals) {
    // to_chars with a precision converts exactly as printf does in the C locale, so the text is
    // the same whatever locale the process runs in.
    decimals = std::clamp(decimals, 0, 30);
    char digits[400];  // the largest double has 309 integer digits
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    const std::string_view text(digits, static_cast<std::size_t>(result.ptr - digits));
    const std::size_t padding =
        width > static_cast<int>(text.size()) ? static_cast<std::size_t>(width) - text.size() : 0;
    std::string out(padding, ' ');
    out += text;
    return out;
}

std::string FormatGeneral(double value) {
    char digits[64];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    return std::string(digits, result.ptr);
}

}  // namespace runfile
