#pragma once

// The range each number of the data set must lie in to mean something: a
// price is never negative, a time or a speed is above 0, a count is not
// negative, a colour channel is 0..255 and a device stands on the 800 x 600
// screen. Every reader of game numbers asks here, so the game and datacheck
// refuse the same values with the same words.

#include <optional>
#include <string>

class FieldRanges {
public:
    struct Range {
        double low = 0;
        double high = 0;
        bool aboveLow = false; // low itself is out (a time of 0 never ends)
        bool Holds(double value) const { return (aboveLow ? value > low : value >= low) && value <= high; }
        // "(0 to 100000)", "(above 0)".
        std::string Text() const;
    };

    // The most a price, a money target or a level's start cash may be: far above what any
    // level pays, well below where sums of them could wrap.
    static constexpr int kMaxMoney = 1'000'000;
    // The longest time, in seconds, a level or a machine's job may take.
    static constexpr int kMaxSeconds = 24 * 3600;

    // The range of an attribute of the parameter files (section path, element
    // name, attribute); none where any value the type holds is meant.
    static std::optional<Range> OfAttribute(const std::string& section, const std::string& element, const std::string& key);
    // The range of a cell of the story's level table (cells from 1, the level in 1).
    static std::optional<Range> OfLevelCell(int cell);
    // The range of an attribute of the survival and relax tables.
    static std::optional<Range> OfModeTable(const std::string& element, const std::string& key);

    // "is out of range (0 to 1000000)" when the range does not hold the value, else "".
    static std::string Refusal(const std::optional<Range>& range, double value);
    // A whole number in decimal that an int holds without wrapping: "-12", "007"; not "1.5", "+3" or "4294967296".
    static bool IsWholeNumber(const std::string& text);
};
