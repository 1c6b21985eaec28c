#pragma once
// A language's text table: the rows of one UTF-8 file, in file order.
// File format, one row a line: label TAB fonts TAB text.
//   - fonts: font names joined by commas, optionally wrapped in double quotes;
//   - text: the rest of the line (it may hold TABs); the two characters backslash and 'n' stand for
//     a line feed.
// A line with fewer than two TABs is not a row and is skipped (with a warning unless it is blank).
// Rows are taken as they stand: a label repeated later is kept in the list (lookups use the first).
#include <string>
#include <vector>

#include "framework/TextData.h"
#include "framework/zuGDBase.h"

namespace zuSystem {

class zuTextDatabase : public zuGDBase {
public:
    // The rows, made from the file's text at the first call: every language's table is read and
    // checked at start-up, but only the languages shown need their rows. Main thread only.
    const std::vector<TextData>& dataList() const;

    // Replaces the rows with the file's. Throws zuDataLoadError naming the file (and the line) when
    // it cannot be read, is not UTF-8, is cut short (its last line has no line feed) or holds no
    // row; the rows are unchanged then.
    void Load(const std::string& _path) override;

private:
    std::string m_path;
    // The checked text whose rows are not made yet, and how many it holds; empty once they are.
    mutable std::string m_file;
    std::size_t m_rowCount = 0;
    mutable std::vector<TextData> m_dataList;
};

}  // namespace zuSystem
