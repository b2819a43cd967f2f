// Blockquote: the marker that opens (OPEN) or closes (CLOSE) a quotation; the
// blocks between two markers are printed inside the quotation. Any other
// kind prints nothing.
//
// Not a container: add() aborts (Block). Nothing here throws.
#ifndef VELORIN_BLOCKQUOTE_H
#define VELORIN_BLOCKQUOTE_H

#include <velorin/Block.h>

namespace velorin {

class Blockquote : public Block {
public:
    static constexpr int OPEN = 1;
    static constexpr int CLOSE = 2;

    explicit Blockquote(int kind);
    ~Blockquote() override;

    void print(corvane::io::PrintWriter& writer, const HtmlText& html) const override;
    void printTex(corvane::io::PrintWriter& writer) const override;

    int getKind() const { return kind; }

private:
    int kind;
};

} // namespace velorin

#endif
