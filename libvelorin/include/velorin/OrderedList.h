// OrderedList: a numbered list, started by a line of decimal digits followed
// by ')'. Inside it, a line of digits and ')' or a line beginning with '#'
// starts a new item; any other line continues the last item. The numbers of
// the source are dropped: the output numbers the items.
//
// HTML: <ol> with one <li> per item. LaTeX: the enumerate environment.
//
// Ownership as for List. Nothing here throws.
#ifndef VELORIN_ORDEREDLIST_H
#define VELORIN_ORDEREDLIST_H

#include <velorin/List.h>

namespace velorin {

class OrderedList : public List {
public:
    OrderedList();
    ~OrderedList() override;

    // "<ol>\n" and "</ol>\n", in LaTeX the enumerate environment.
    const char* opening(bool tex) const override;
    const char* closing(bool tex) const override;

protected:
    // A line of digits and ')' or a line that starts with '#' starts an
    // item, its text after the digits, ')', '#' and spaces.
    long itemStart(const char* text, long length) const override;
};

} // namespace velorin

#endif
