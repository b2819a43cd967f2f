// wordcount: counts the words of a text file with Corvane and prints each
// word with its count, in the order of first appearance.
//
//   wordcount FILE
//
// A word is a run of characters between blanks and tabs. The file is read
// line by line with a LineParser, the counts are kept in a Dictionary keyed
// by the word, and the table is written with a PrintWriter on standard
// output. Exit status 1 with a message when the file cannot be read.
#include <corvane.adt.std/Dictionary.h>
#include <corvane.adt.std/EIterator.h>
#include <corvane.io/File.h>
#include <corvane.io/FileInputStream.h>
#include <corvane.io/IO.h>
#include <corvane.io/LineParser.h>
#include <corvane.io/PrintWriter.h>
#include <corvane/Exception.h>
#include <corvane/Object.h>
#include <corvane/String.h>
#include <corvane/StringTokenizer.h>

using corvane::Exception;
using corvane::Object;
using corvane::adt::IEIterator;
using corvane::adt::IEntry;
using corvane::adt::std::Dictionary;
using corvane::base::String;
using corvane::base::StringTokenizer;
using corvane::io::File;
using corvane::io::FileInputStream;
using corvane::io::IO;
using corvane::io::LineParser;
using corvane::io::PrintWriter;

namespace {

// The dictionary's value: how often one word was seen. The dictionary deletes it.
class Count : public Object {
public:
    long times = 1;
};

// Adds each word of line to counts.
void countWords(const String& line, Dictionary<Count>& counts) {
    StringTokenizer words(line);
    words.setDelimiters(String(" \t"));
    while (words.hasMoreTokens()) {
        String* word = words.nextToken();
        if (!word->isEmpty()) {
            Count* count = counts.valueOf(word->getChars());
            if (count != nullptr) {
                ++count->times;
            } else {
                delete counts.insert(word->getChars(), new Count());
            }
        }
        delete word;
    }
}

// Reads every line of input into counts. Throws the stream's IOException*.
void countFile(FileInputStream& input, Dictionary<Count>& counts) {
    LineParser lines(input);
    while (!lines.hasFinished()) {
        String* line = lines.readLine();
        countWords(*line, counts);
        delete line;
    }
}

void printCounts(const Dictionary<Count>& counts, const PrintWriter& out) {
    const IEIterator<Count>* entries = counts.entries();
    while (entries->hasNext()) {
        const IEntry<Count>* entry = entries->next();
        out.printf("%7ld %s\n", entry->getValue()->times, entry->getKey());
        delete entry;
    }
    delete entries;
    out.printf("%ld different words\n", counts.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        IO::err()->println("usage: wordcount FILE");
        return 2;
    }
    File file(argv[1]);
    if (!file.exists()) {
        IO::err()->printf("wordcount: cannot read '%s'\n", argv[1]);
        return 1;
    }
    Dictionary<Count> counts;
    FileInputStream input(file);
    try {
        countFile(input, counts);
    } catch (Exception* failure) {
        delete failure;
        IO::err()->printf("wordcount: cannot read '%s'\n", argv[1]);
        return 1;
    }
    printCounts(counts, *IO::out());
    IO::out()->flush();
    return 0;
}
