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
    // The most an amount of a profile may be (Profile::kMaxAmount).
    static constexpr int kMaxProfileAmount = 999'999'999;

    // The range of an attribute of the parameter files (section path, element
    // name, attribute); a key without a range of its own has its layout range.
    static std::optional<Range> OfAttribute(const std::string& section, const std::string& element, const std::string& key);
    // The range of a number of a layout file (settings.xml, sound.xml, the tutorial's),
    // by its key: a position within the screen and a margin of a screen beyond each edge,
    // a size within two screens, a time within minutes, a count within what a data set
    // holds, a colour channel, a volume; any other number within the money's range, so
    // that none wraps. Also what the parameter files' keys without a range of their own get.
    static Range OfLayout(const std::string& key);
    // The range of an Integer of a player's profile, by its id (a per-level "Money_07"
    // as "Money"): volumes 0..100, amounts and the level from 0 up to Profile's most.
    static Range OfProfileInteger(const std::string& id);
    // The longest a layout's time may be, in its own units (ms or ticks of 10 ms).
    static constexpr int kMaxLayoutTime = 60'000;
    // The most of anything a layout counts (pictures, frames, rows, steps).
    static constexpr int kMaxLayoutCount = 1'000;

    // The range of a cell of the story's level table (cells from 1, the level in 1).
    static std::optional<Range> OfLevelCell(int cell);
    // The range of an attribute of the survival and relax tables.
    static std::optional<Range> OfModeTable(const std::string& element, const std::string& key);

    // "is out of range (0 to 1000000)" when the range does not hold the value, else "".
    static std::string Refusal(const std::optional<Range>& range, double value);
    // A whole number in decimal that an int holds without wrapping: "-12", "007"; not "1.5", "+3" or "4294967296".
    static bool IsWholeNumber(const std::string& text);
};
