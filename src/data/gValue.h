#pragma once
// Big amounts as short text for the player: at most three integer digits, at most two decimals and a unit
// symbol per power of 1000 ("K", "M", "B", "T", then "aa" to "dt"), and such text read back.
//   gValue::Parse(1500.0, "F2") == "1.50K", gValue::Parse(15000.0, "F2") == "15K"
// The format is a number format (engine::FormatNumber) used only for an amount that has a fraction.
// Negative, NaN and infinite values are written in the general form, without symbol or rounding.
// Main thread only: the string overloads share one builder.
#include <map>
#include <string>

namespace zuGame {

class gValue {
public:
    gValue() = delete;

    // Clears `builder`, then writes the short form of `value` into it.
    static void Parse(std::string& builder, double value, const std::string& format);
    static std::string Parse(double value, const std::string& format);
    static std::string Parse(int value, const std::string& format);

    // Short text back to a number: "1.5K" is 1500, "2aa" is 2e15, "250" is 250. Text that is no number
    // (such as "K" alone, a symbol at the start is not taken) throws std::invalid_argument naming the
    // text; frame code and the import use TryToDouble.
    static double ToDouble(const std::string& text);
    // False, leaving `out` unchanged, when the text (without its symbol) is no number or a number outside the
    // double range. Never throws. Scaling by the symbol may still overflow: the short form of the largest
    // double, "179.77dt", reads as infinity.
    static bool TryToDouble(const std::string& text, double& out);

    // The value rounded to two significant digits for reward labels: 1234 gives 1200, 987654 gives 990000.
    // Negative values are rounded to a whole number, halves to even; non-finite values come back unchanged.
    static double ParseInteger(double value);

    // Symbol of 1000^key for the keys 1 to 102; iterated in ascending key order by ToDouble.
    static const std::map<int, std::string> s_valueSymbol;

private:
    static std::string s_sbWork;
};

}  // namespace zuGame
