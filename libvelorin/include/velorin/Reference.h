// Reference: one bibliography entry, "[key] text" in the source, and the
// registry through which inline citations find it.
//
// References are numbered in creation order across every input of the run
// (ordinal 1, 2, ...). In HTML the references form one table, opened by
// reference 1 and closed by the last one created; in LaTeX they form one
// thebibliography environment, opened by the first reference printed and
// closed by the last. Key and text are printed as the source gave them; in
// the HTML attribute values (anchor name, citation href and title) each
// apostrophe is written as "&#39;" so that it cannot end the value.
//
// Citations look keys up with find(): the registry is a hash index from key
// to the references registered under it, in registration order, so a
// citation costs constant time however many references there are; find()
// answers the earliest registered reference that is still alive. A
// reference registers in append() and leaves the registry when deleted.
//
// Ownership: the page owns every reference; the registry only refers to
// them. getKey(), getText() and find() answer borrowed objects. A reference
// is not a container: add() aborts (Block). Nothing here throws.
#ifndef VELORIN_REFERENCE_H
#define VELORIN_REFERENCE_H

#include <list>

#include <velorin/Block.h>

namespace corvane {
namespace base {
class String;
class StringBuffer;
} // namespace base
} // namespace corvane

namespace velorin {

class Line;

class Reference : public Block {
public:
    // References created so far in the run: after parsing, the total.
    static int number;
    // References written as LaTeX so far in the run.
    static int printed;

    // A reference with the next ordinal, an empty key and an empty text.
    Reference();
    ~Reference() override;

    // Reads the entry's first line: the key between the '[' at position 0 and
    // the first ']' (to the end of the line when there is none), the text
    // from after that ']' on, unchanged. Registers the reference under the key.
    virtual void append(const Line& line);
    // Adds a continuation line: a space, then the line without its leading
    // spaces and tabs.
    virtual void appendLine(const Line& line);

    // One row of the references table (and the table's opening or closing).
    void print(corvane::io::PrintWriter& writer) const override;
    // One \bibitem (and the environment's opening or closing).
    void printTex(corvane::io::PrintWriter& writer) const override;

    // Borrowed.
    const corvane::base::String& getKey() const { return *key; }
    // The entry's collected text; borrowed, valid until the next append.
    const char* getText() const;
    int getOrdinal() const { return ordinal; }

    // Appends the HTML a citation of this reference stands for:
    // <a href='#KEY' title='TEXT'>ORDINAL</a>, the title without tab characters.
    void appendCitationLink(corvane::base::StringBuffer& output) const;

    // The earliest registered live reference with this key, or null. Borrowed.
    static const Reference* find(const char* key);

private:
    typedef std::list<const Reference*>::iterator Registration;

    void enrol();
    void withdraw();

    corvane::base::String* key;
    corvane::base::StringBuffer* buffer;
    const int ordinal;
    bool registered;
    Registration registration;
};

} // namespace velorin

#endif
