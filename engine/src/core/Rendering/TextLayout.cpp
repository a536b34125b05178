/*
 * Places styled runs in lines within a box. The runs are split into words, spaces and newlines,
 * which LineBuilder adds one by one to the current line, wrapping where a word no longer fits.
 * Ending a line fixes its horizontal offset, top and height and moves its runs to the result.
 * Finish ends the last line and then shifts everything vertically, since the total height is known
 * only then.
 */
#include "Engine/Rendering/TextLayout.h"

#include <algorithm>

namespace Engine {
namespace {

// A piece that cannot be split except at letters: a word, or the spaces between words.
struct Piece {
    std::string text;
    TextStyle style;
    bool space = false;
    bool newline = false;
};

// Reads the letter's length from the high bits of its first byte: 0xE2 >> 4 is 0xE, so 3 bytes.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte stays on its own rather than eating others
}

std::vector<Piece> SplitIntoPieces(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        for (const char c : run.text) {
            if (c == '\n') {
                // Keeps the style so that an empty line can take its height from it.
                pieces.push_back(Piece{"", run.style, false, true});
                continue;
            }
            const bool space = c == ' ';
            // A change of style also starts a new piece, so a word that is half bold becomes two
            // pieces and may wrap between them.
            if (pieces.empty() || pieces.back().newline || pieces.back().space != space ||
                !(pieces.back().style == run.style))
                pieces.push_back(Piece{"", run.style, space, false});
            pieces.back().text += c;
        }
    }
    return pieces;
}

class LineBuilder {
public:
    // Both are held by reference and must outlive the builder.
    LineBuilder(const IFontMetrics& metrics, const TextLayoutOptions& options) : metrics_(metrics), options_(options) {}

    void Add(const Piece& piece) {
        if (piece.newline) {
            lastStyle_ = piece.style;
            EndLine();
            return;
        }
        const float width = metrics_.Width(piece.text, piece.style);
        const bool wraps = options_.wrap && options_.width > 0;
        if (piece.space) {
            // Spaces at the start of a wrapped line are dropped; elsewhere they count.
            if (wrapped_ && line_.empty()) return;
            Place(piece, width);
            return;
        }
        // With width 100, a line at 70 and a word of 40 make 110, so the word moves down. An empty
        // line is not ended, which would only leave a blank one above the word.
        if (wraps && lineWidth_ + width > options_.width && !line_.empty()) {
            // Before EndLine, so that the spaces at the break do not shift centred or
            // right-aligned text.
            TrimTrailingSpaces();
            EndLine();
            // Set after EndLine, which clears it.
            wrapped_ = true;
        }
        if (wraps && width > options_.width) {
            BreakLetters(piece);
            return;
        }
        Place(piece, width);
    }

    TextLayoutResult Finish() {
        // A trailing newline leaves an empty line to count: "a\n" has two lines. Without any text
        // there is still one.
        if (!line_.empty() || result_.lines == 0 || endedWithNewline_) EndLine();
        const float boxHeight = options_.height;
        float shift = 0;
        // Negative when the text is taller than the box: height 30 in a box of 20 gives -5, so it
        // runs over equally at both ends.
        if (options_.vertical == VerticalAlignment::Middle) shift = (boxHeight - result_.height) / 2;
        if (options_.vertical == VerticalAlignment::Bottom) shift = boxHeight - result_.height;
        for (PlacedRun& run : result_.runs) run.top += shift;
        return std::move(result_);
    }

private:
    void Place(const Piece& piece, float width) {
        // x is measured from the line's start; top and line height stay 0 until EndLine knows
        // them.
        line_.push_back(PlacedRun{piece.text, piece.style, lineWidth_, 0, width, 0});
        lineWidth_ += width;
        lastStyle_ = piece.style;
        endedWithNewline_ = false;
    }

    void BreakLetters(const Piece& piece) {
        bool joined = false;  // the last run of the line holds this word's earlier letters
        std::size_t i = 0;
        while (i < piece.text.size()) {
            // The limit keeps a letter cut off at the end of the text from reaching past it.
            const std::size_t n = std::min(Utf8Length(static_cast<unsigned char>(piece.text[i])), piece.text.size() - i);
            const std::string letter = piece.text.substr(i, n);
            const float width = metrics_.Width(letter, piece.style);
            // A letter wider than the box is still placed when the line is empty, so each pass
            // moves on.
            if (lineWidth_ + width > options_.width && !line_.empty()) {
                EndLine();
                wrapped_ = true;
                joined = false;
            }
            // Letters of the word on the same line share one run; after a break a new one starts.
            if (joined) {
                line_.back().text += letter;
                line_.back().width += width;
                lineWidth_ += width;
            } else {
                Place(Piece{letter, piece.style}, width);
                joined = true;
            }
            i += n;
        }
    }

    void TrimTrailingSpaces() {
        while (!line_.empty() && line_.back().text.find_first_not_of(' ') == std::string::npos) {
            lineWidth_ -= line_.back().width;
            line_.pop_back();
        }
    }

    void EndLine() {
        float height = 0;
        for (const PlacedRun& run : line_) height = std::max(height, metrics_.LineHeight(run.style));
        // An empty line has no runs to measure, so it takes the height of the last style added.
        if (line_.empty()) height = metrics_.LineHeight(lastStyle_);
        float offset = 0;
        // Without a width there is no box to align in, and lines start at 0.
        const float box = options_.width > 0 ? options_.width : 0;
        if (box > 0 && options_.horizontal == HorizontalAlignment::Center) offset = (box - lineWidth_) / 2;
        if (box > 0 && options_.horizontal == HorizontalAlignment::Right) offset = box - lineWidth_;
        for (PlacedRun& run : line_) {
            run.x += offset;
            // The height of the lines so far is this line's top, so it must be read before this
            // line is added below.
            run.top = result_.height;
            run.lineHeight = height;
            result_.runs.push_back(std::move(run));
        }
        // The widest line's own width, without the alignment offset.
        result_.width = std::max(result_.width, lineWidth_);
        result_.height += height;
        ++result_.lines;
        line_.clear();
        lineWidth_ = 0;
        wrapped_ = false;
        endedWithNewline_ = true;
    }

    const IFontMetrics& metrics_;
    const TextLayoutOptions& options_;
    TextLayoutResult result_;
    std::vector<PlacedRun> line_;
    float lineWidth_ = 0;
    bool wrapped_ = false;
    bool endedWithNewline_ = false;
    TextStyle lastStyle_;
};

}  // namespace

TextLayoutResult LayOutText(const std::vector<TextRun>& runs, const IFontMetrics& metrics,
                            const TextLayoutOptions& options) {
    LineBuilder builder(metrics, options);
    if (!runs.empty()) {
        // An empty text still has the height of one line of its style.
        for (const Piece& piece : SplitIntoPieces(runs)) builder.Add(piece);
    }
    return builder.Finish();
}

}  // namespace Engine
