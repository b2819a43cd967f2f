// Reference: one bibliography entry, "[key] text" in the source, and the
// registry through which inline citations find it.
//
// References are numbered in creation order across every input of the run
// (ordinal 1, 2, ...). In HTML the references stand in a table, opened by a
// reference printed while none is open and closed by the last one created or
// by closeTable(), which the page's printing calls before any other block, so
// that a table holds only references; in LaTeX they form one
// thebibliography environment, opened by the first reference printed and
// closed by the last. Key and text are printed as the source gave them (in
// HTML, escaped on a safe page: HtmlText), except that in the HTML attribute
// values (anchor name, citation href and title) each apostrophe is written
// as "&#39;" so that it cannot end the value, and that the LaTeX of the text
// (not of the key) has the characters LaTeX would take for markup
// (# $ % & _ ^ < > |) escaped outside braces and the author's own commands
// (\LaTeX, \&) kept.
//
// Citations look keys up in Reference::keys, the run's dictionary from key
// to reference: append() inserts the reference under its key, and find()
// answers the earliest inserted reference with a key (the dictionary's
// first match), in constant expected time however many references there
// are. Several references may share a key; the dictionary keeps them all.
// A reference takes its entry out of the dictionary when it is deleted, so
// that the dictionary never lends a deleted reference.
//
// Ownership: the page owns every reference; Reference::keys only refers to
// them and never deletes one. It is created before main runs and never
// destroyed. getKey(), getText() and find() answer borrowed objects. A
// reference is not a container: add() aborts (Block). Nothing here throws
// but getKey() (std::bad_alloc).
#ifndef VELORIN_REFERENCE_H
#define VELORIN_REFERENCE_H

#include <memory>

#include <string>

#include <corvane.adt/IDictionary.h>
#include <velorin/Block.h>

namespace corvane {
namespace base {
class String;
} // namespace base
} // namespace corvane

namespace velorin {

class Line;

class Reference : public Block {
public:
    // References created so far in the run: after parsing, the total.
    static int number;
    // References written as LaTeX in the page's current LaTeX print: the page
    // sets it to 0 before printing its blocks.
    static int printed;
    // Whether the HTML print has a references table open: the page clears it
    // before printing its blocks.
    static bool tableOpen;
    // Key to reference, for citations; borrows the references.
    static corvane::adt::IDictionary<Reference>* keys;
    // No key of a reference created in the run is longer: a longer text
    // names no entry without a lookup. A bound, not kept exact: a reference
    // that leaves keys leaves it as it was.
    static long longestKey;
    // Whether a raw LaTeX block of the document loads a bibliography of its
    // own (\bibliography{ or \addbibresource{, Preformatted): LaTeX then
    // resolves the citations, and a LaTeX citation need name no entry here.
    static bool externalBibliography;

    // A reference with the next ordinal, an empty key and an empty text.
    Reference();
    // A reference with the next ordinal, key and text, registered under its
    // key: what append() and appendLine() make of the entry's lines.
    Reference(const std::string& key, const std::string& text);
    ~Reference() override;

    // Reads the entry's first line: the key between the '[' at position 0 and
    // the first ']' (to the end of the line when there is none), the text
    // from after that ']' on, unchanged. Inserts the reference into keys
    // under its key (a second call replaces the first one's entry).
    virtual void append(const Line& line);
    // The key that append() reads from an entry's first line.
    static std::string keyOf(const Line& line);
    // The same from the first line's text of length bytes.
    static std::string keyOf(const char* line, long length);
    // Append to text what append() and appendLine() add to an entry's text
    // from an entry's first line, or from a line that continues it, of
    // length bytes: for an entry that no Reference is made of.
    static void appendTextOf(const char* line, long length, std::string& text);
    static void appendContinuation(const char* line, long length, std::string& text);
    // Numbers an entry that no Reference is made of: the next ordinal, as a
    // new Reference would take it. Answers it.
    static int numberUnkept();
    // Whether the entry with ordinal is the first with key, the one find()
    // answers.
    static bool isFirstWithKey(const char* key, int ordinal);
    // Adds a continuation line: a space, then the line without its leading
    // spaces and tabs.
    virtual void appendLine(const Line& line);

    // One row of the references table (and the table's opening or closing).
    // The anchor is <a id='KEY'> for the first entry with a key that can be
    // an id (not empty, no space or tab), <a> for any other.
    void print(corvane::io::PrintWriter& writer, const HtmlText& html) const override;
    // The same row of an entry with key, text and ordinal.
    static void printEntry(corvane::io::PrintWriter& writer, const HtmlText& html, const char* key,
                           const char* text, int ordinal);
    // Ends the references table, when one is open.
    static void closeTable(corvane::io::PrintWriter& writer);
    // One \bibitem (and the environment's opening or closing).
    void printTex(corvane::io::PrintWriter& writer) const override;
    // The same of an entry with key and text.
    static void printTexEntry(corvane::io::PrintWriter& writer, const char* key, const char* text);

    // Borrowed; made on the first call (std::bad_alloc when memory is out).
    const corvane::base::String& getKey() const;
    // The key's characters; borrowed, valid until the next append.
    const char* getKeyChars() const { return key.c_str(); }
    // The entry's collected text; borrowed, valid until the next append.
    const char* getText() const;
    int getOrdinal() const { return ordinal; }

    // The HTML a citation of this reference stands for:
    // <a href='#KEY' title='TEXT'>ORDINAL</a>, the title without tab
    // characters, key and title escaped as html says. Made on the first call
    // and kept, since every citation of the reference writes the same link;
    // borrowed: valid until the next append or appendLine, or the next call
    // for the other kind of page (safe or not).
    const std::string& getCitationLink(const HtmlText& html = HtmlText()) const;

    // The earliest inserted reference in keys with this key, or null when
    // keys has none. Borrowed. The answers of the run's own registry are
    // kept for the next lookup of their key until the registry changes.
    static const Reference* find(const char* key);
    // Tells find() that keys changed other than through a reference (as
    // RunState::reset empties it): it asks keys again.
    static void registryChanged();

private:
    // Takes key (length bytes) as the key and registers under it.
    void setKey(const char* chars, long length);
    void withdraw();
    void forgetCitationLinks();

    // The key as append() read it, and as a String once getKey() asked.
    std::string key;
    mutable std::unique_ptr<corvane::base::String> keyString;
    // The entry's text: what follows the key, and each further line.
    std::string text;
    const int ordinal;
    // The citation link once made, for a safe page or not as safeLink
    // says; empty until then (a link is never empty). A run's pages are all
    // safe or all not.
    mutable std::string citationLink;
    mutable bool safeLink = false;
    // Whether keys holds an entry of this reference (under key).
    bool registered;
};

} // namespace velorin

#endif
