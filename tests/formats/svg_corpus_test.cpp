// SVG import of files the project did not make: the icon themes Debian ships, against rsvg-convert's pictures, and
// where overlapping fills leave the pictures undecided, against svgelements' outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "svg_test_support.h"

using namespace svgfixture;

namespace {

// Where Debian's icon themes (adwaita-icon-theme, hicolor-icon-theme) put their pictures.
const char* const CorpusRoot = "/usr/share/icons";
// Files are spread over this many test cases, so that CTest runs them side by side.
constexpr int CorpusShards = 8;
// Pixels along the longer side of each comparison.
constexpr int CorpusPixels = 96;
// A file matches when at most this share of the pixels either picture covers differ.
constexpr double CorpusTolerance = 0.03;
// Otherwise every point of either reading's outlines lies this close (mm) to the other's: our curves are the
// canvas's flattening, which on an icon's tight bends lies up to 0.07 mm off the curve.
constexpr double CorpusOutlineTolerance = 0.1;

// The installed icons the reader refuses, by path, each with what its reason must say. Every other icon opens:
// one element the reader cannot use leaves the rest of its file alone, so a refusal no one listed is a fault.
const std::map<QString, std::string> CorpusRefusals = {};

std::vector<QString> corpusFiles()
{
    std::vector<QString> files;
    QDirIterator it(CorpusRoot, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.push_back(it.next());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class SvgCorpus : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(SvgCorpus, FilesOpenAndLookAsRsvgConvertDrawsThemUnlessListedAsRefused)
{
    const std::vector<QString> files = corpusFiles();
    if (files.empty()) {
        GTEST_SKIP() << "no icon theme under " << CorpusRoot << " (Debian adwaita-icon-theme)";
    }
    const bool compare = !svgraster::rsvgConvert().isEmpty();
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    const QString png = QString(TK_TEST_OUTPUT_DIR) + "/corpus_" + QString::number(GetParam()) + ".png";
    int opened = 0;
    int refused = 0;
    int matched = 0;
    int outlinesMatched = 0;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < files.size(); i += CorpusShards) {
        const QString& file = files[i];
        SCOPED_TRACE(file.toStdString());
        RS_EntityContainer shapes;
        std::string reason;
        const auto listed = CorpusRefusals.find(file);
        if (!RS_FilterSVG::insertToContainer(&shapes, file.toStdString(), &reason)) {
            ++refused;
            EXPECT_NE(listed, CorpusRefusals.end()) << "refused, and not listed as refused: " << reason;
            if (listed != CorpusRefusals.end()) {
                EXPECT_NE(reason.find(listed->second), std::string::npos) << reason;
            }
            continue;
        }
        EXPECT_EQ(listed, CorpusRefusals.end()) << "listed as refused, but it opens: take it off the list";
        ++opened;
        if (!compare) {
            continue;
        }
        const std::optional<SvgPictureDifference> d = svgDifferenceFromRsvg(file, shapes, png, CorpusPixels);
        if (d && d->matches(CorpusTolerance)) {
            ++matched;
        } else if (d) {
            // Kept for a person to look at: the next file overwrites the shard's picture.
            QFile::copy(png + ".overlay.png",
                        QString(TK_TEST_OUTPUT_DIR) + "/mismatch_" + QFileInfo(file).completeBaseName() + ".png");
            // Which sub-paths made one shape, and how translucent each is, is not read: where shapes of other
            // fills overlap, the pictures can differ though the outlines agree. Another reader's outlines decide.
            const SvgOtherReading theirs = svgOtherReading(file);
            if (theirs.skipped || theirs.unread > 0) {
                ADD_FAILURE() << d->differ << " of " << d->covered << " pixels differ";
                continue;
            }
            const SvgOutlines ours = svgOutlinesOf(shapes);
            std::string apart;
            for (const auto& [whose, corners] :
                 {std::pair{"theirs", svgOutlinesNotOn(theirs.outlines, ours, CorpusOutlineTolerance)},
                  std::pair{"ours", svgOutlinesNotOn(ours, theirs.outlines, CorpusOutlineTolerance)}}) {
                for (const RS_Vector& c : corners) {
                    apart +=
                        std::string(" ") + whose + " at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
                }
            }
            EXPECT_EQ(apart, "") << d->differ << " of " << d->covered
                                 << " pixels differ, and these outlines differ from svgelements':" << apart;
            ++outlinesMatched;
        }
    }
    std::cout << "shard " << GetParam() << ": " << opened << " opened (" << matched
              << " compared and matched rsvg-convert, " << outlinesMatched
              << " compared with svgelements' outlines instead), " << refused << " refused\n";
}

INSTANTIATE_TEST_SUITE_P(IconThemes, SvgCorpus, ::testing::Range(0, CorpusShards));
