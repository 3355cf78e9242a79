#pragma once

// What the game checks of its data set before it shows anything: the files it
// reads at fixed paths are there and read to their end, the in-game settings
// hold the counts the code indexes by, and every number the parameter readers
// and the survival and relax tables' reader meet is whole and in range, and so are
// the arrival and order lists' cells. A damaged set then stops the start with a line
// naming the file, instead of playing an empty or broken level.

#include <string>
#include <vector>

namespace Kivo {
class XMLElement;
}

class DataGuard {
public:
    // Every problem found, a line each, naming the file (and the element and
    // attribute, or the level row and cell); none for a whole data set. The
    // settings are loaded into a record of its own: the game's is left as it is
    // (its loads append), and so is the registered one.
    static std::vector<std::string> Problems(const std::string& dataRoot = {});
    // The fixed files alone: missing, unreadable or breaking off.
    static std::vector<std::string> FileProblems(const std::string& dataRoot = {});
    // One of them, by the same rule: its problem, or "" when it reads to its end.
    static std::string FileProblem(const std::string& path);
    // A survival or relax table's numbers the level reads (each row's money target
    // and time, the staff the mode starts with, the survival clients' limits): whole
    // and in their ranges. None for a missing file, which the file check names.
    static std::vector<std::string> ModeTableProblems(const std::string& path, const std::string& root);
    // Every cell of every mode's arrival and order lists: a level number, whole
    // arrival seconds, orders of items the clients read.
    static std::vector<std::string> ClientListProblems(const std::string& dataRoot = {});
    // Every number of a layout file (settings.xml, sound.xml, the tutorial's) a number
    // and in the range its key gives (FieldRanges::OfLayout): "a button at 99999999999"
    // would wrap and leave the screen, a loading time of two billion never end. None for
    // a missing file, which the file check names.
    static std::vector<std::string> LayoutProblems(const std::string& path);
    // For a layout count that numbers pictures (DataRegistry::NumberedPictureCounts), the
    // refusal naming the first of pictures 1 .. count the data set does not hold; else "".
    static std::string MissingNumberedPicture(const Kivo::XMLElement& element, const std::string& key, int count);
    // A data path that leaves the game's folder once normalised ("../x", "data/../../x"), or,
    // for an attribute naming a file or folder, starts at the root ("/etc", "C:x"). A path
    // climbing back in ("data/../data/x") stays inside.
    static bool PathLeaves(const std::string& key, const std::string& value);
    // Every attribute of the XML data files (settings, sounds, the resource manifest, ...)
    // whose path leaves the game's folder, with file, element and key.
    static std::vector<std::string> PathProblems(const std::string& dataRoot = {});
    // The layout files the game reads at start, checked so before it shows anything.
    static const std::vector<std::string>& LayoutFiles();
    // The shape of one row of the story's level table, by its cell texts: every cell
    // there, the device cells six digits and whole start-food groups, the side-dish cell
    // ten digits of its kinds. "where" names the file and the row.
    static std::vector<std::string> StoryRowProblems(const std::string& where, const std::vector<std::string>& cells);
};
