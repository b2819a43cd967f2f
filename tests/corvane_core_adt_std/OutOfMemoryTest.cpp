// Out of memory in the core containers. Each scenario is swept: run once for
// every allocation request it makes, with that request failing. Every answer
// must be the success answer or the documented failure (null, 0, or the old
// contents and size with the element still the caller's), and every run must
// give back every block it obtained.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <corvane.core.adt.std/StdADTFactory.h>
#include <corvane.core.adt.std/StdDictionary.h>
#include <corvane.core.adt.std/StdEIterator.h>
#include <corvane.core.adt.std/StdEntry.h>
#include <corvane.core.adt.std/StdIterator.h>
#include <corvane.core.adt.std/StdKey.h>
#include <corvane.core.adt.std/StdLinkedList.h>
#include <corvane.core.adt.std/StdPIterator.h>
#include <corvane.core.adt.std/StdSortedDictionary.h>
#include <corvane.core.adt.std/StdTreeNode.h>
#include <corvane.core.adt.std/StdValue.h>
#include <corvane.core.adt/IObject.h>
#include <corvane.core/CharString.h>

#include "AllocationSweep.h"
#include "CoreTestObjects.h"

namespace {

using corvane::core::adt::_IDictionary;
using corvane::core::adt::_IEIterator;
using corvane::core::adt::_IEntry;
using corvane::core::adt::_IIterator;
using corvane::core::adt::_IKey;
using corvane::core::adt::_IPIterator;
using corvane::core::adt::_IPosition;
using corvane::core::adt::_IValue;
using corvane::core::adt::IObject_free;
using corvane::core::base::free_CharString;
using corvane::core::base::new_CharString;
using namespace corvane::core::adt::std;

using Items = ::std::vector<const void*>;

// An element made before the failures are armed, with the way its owner
// releases it: a runtime text, a core object, or a borrowed tag.
struct Element {
    // `release` is a plain function pointer, so the lambdas stored in it cannot capture anything.
    // Whatever a release needs, such as a counter, must be reachable from the object itself.
    void* pointer;
    void (*release)(void* pointer);
};

Element runtimeText(const char* text) {
    // Every text is a separate object, so the models below can tell elements apart by address even
    // when the words are equal.
    return {new_CharString(text), [](void* p) { free_CharString(static_cast<char*>(p)); }};
}

Element coreObject(int* releases) {
    // The object keeps the address of the counter and adds to it when freed, so the counter must
    // outlive the object.
    return {new_ProbeObject(releases), [](void* p) { IObject_free(p); }};
}

Element borrowedTag(int* tag) {
    // Releasing a tag does nothing, which lets callers treat all refused elements alike without
    // asking what kind they are.
    return {tag, [](void*) {}};
}

// Runtime texts named by their index, for containers that release what they hold.
Items newTexts(int count) {
    // The text is the decimal index, so in the tree scenario the element at index 3 reads "3" in
    // the expected shape.
    Items texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(new_CharString(::std::to_string(i).c_str()));
    }
    return texts;
}

void releaseTexts(const Items& texts) {
    // Meant for elements a container refused. One it accepted is released by the container, and
    // passing it here as well would free it twice.
    for (const void* text : texts) {
        free_CharString(static_cast<char*>(const_cast<void*>(text)));
    }
}

// Borrowed elements: the addresses of `count` integers.
Items tagsOf(int* tags, int count) {
    // Only the addresses matter; the integers are never read and need no values. The array must
    // outlive the container that holds them.
    Items items;
    for (int i = 0; i < count; ++i) {
        items.push_back(&tags[i]);
    }
    return items;
}

// The items a snapshot visits; the snapshot is released. Walking allocates nothing.
template <typename Iterator> auto drain(Iterator* iterator) {
    ::std::vector<decltype(iterator->next(iterator))> items;
    // The element type of the result follows from what next() answers: plain pointers, positions
    // or entries.
    while (iterator->hasNext(iterator)) {
        items.push_back(iterator->next(iterator));
    }
    // The items are still used after the snapshot is gone, so they must belong to the container
    // and not to the snapshot.
    iterator->free(iterator);
    return items;
}

// The elements at the positions a snapshot visited.
Items elementsAt(const ::std::vector<const _IPosition*>& positions) {
    // The positions must still be in their container, since the elements are read from them here.
    Items elements;
    for (const _IPosition* p : positions) {
        elements.push_back(p->getElement(p));
    }
    return elements;
}

// Runs a maker of a new object (or snapshot) armed: null exactly when a
// request failed inside it. Answers what it made, for the caller to check
// and release.
template <typename Make> auto expectNewOrNull(FailurePoint& point, Make make) {
    // Starts as null so that there is a defined answer to compare. The expectation is not fatal,
    // so whatever was made is still returned; callers test it for null before looking inside.
    decltype(make()) made = nullptr;
    const bool failed = point.failsIn([&] { made = make(); });
    EXPECT_EQ(failed, made == nullptr)
        << (failed ? "a failed request must answer null" : "no request failed: a new object");
    return made;
}

// Contents read without allocating.
Items contentsOf(const ISequence* seq) {
    // Reads by rank with get(), which answers the element itself. Asking for positions would make
    // nodes on demand, and while armed that could use up the failure outside the operation under
    // test.
    Items out;
    for (::std::int64_t r = 0; r < seq->size(seq); ++r) {
        out.push_back(seq->get(seq, r));
    }
    return out;
}

Items contentsOf(const IList* list) {
    // Walks from position to position until next() answers null, so an empty list gives an empty
    // vector.
    Items out;
    for (const _IPosition* p = list->first(list); p; p = list->next(list, p)) {
        out.push_back(p->getElement(p));
    }
    return out;
}

Items contentsOf(const LinkedList* list) {
    // Works on the concrete nodes, since the linked list is reached through functions and not
    // through an operation record.
    Items out;
    for (const ListNode* node = StdLinkedList_getFirst(list); node;
         node = StdLinkedList_getAfter(list, node)) {
        out.push_back(node->element);
    }
    return out;
}

Items contentsOf(const IVector* vector) {
    // Ranks are 32-bit here, where those of the sequence are 64-bit.
    Items out;
    for (::std::int32_t r = 0; r < vector->size(vector); ++r) {
        out.push_back(vector->get(vector, r));
    }
    return out;
}

// Position containers: sequence, list, linked list.

enum class Place { First, Last, Before, After };

// Serves the sequence and the list, whose records hold the four insertions as function pointers
// and take themselves as the first argument. For a LinkedList the overload below is chosen,
// because a non-template function wins over an equally good template.
template <typename Record>
const _IPosition* insertAt(Record* c, Place place, const _IPosition* anchor, void* e) {
    switch (place) {
    case Place::First:
        return c->insertFirst(c, e);
    case Place::Last:
        return c->insertLast(c, e);
    case Place::Before:
        return c->insertBefore(c, anchor, e);
    case Place::After:
        return c->insertAfter(c, anchor, e);
    }
    return nullptr;
}

const _IPosition* insertAt(LinkedList* list, Place place, const _IPosition* anchor, void* e) {
    // Turns a position back into its node. This relies on `super` being the first member of
    // ListNode, the reverse of the `&node->super` in the return statement.
    ListNode* at = reinterpret_cast<ListNode*>(const_cast<_IPosition*>(anchor));
    ListNode* node = nullptr;
    switch (place) {
    case Place::First:
        // The failing request may be the one that makes the node, and then the add receives null.
        // It must answer null and leave the list alone, which the caller checks like any other
        // refusal.
        node = StdLinkedList_addFirst(list, new_StdListNode(e));
        break;
    case Place::Last:
        node = StdLinkedList_addLast(list, new_StdListNode(e));
        break;
    case Place::Before:
        node = StdLinkedList_addBefore(list, at, new_StdListNode(e));
        break;
    case Place::After:
        node = StdLinkedList_addAfter(list, at, new_StdListNode(e));
        break;
    }
    // A refused insertion has to come out as a null position, so the member address is taken only
    // from a real node.
    return node ? &node->super : nullptr;
}

// The rank an insertion at `place` gives its element.
::std::size_t rankFor(Place place, const Items& model, const void* anchorElement) {
    // Finds the anchor by address, so its element must be in the model and occur there once. The
    // rank is looked up anew for every insertion, because adding at the front or before the anchor
    // moves it.
    const ::std::size_t anchorRank = static_cast<::std::size_t>(
        ::std::find(model.begin(), model.end(), anchorElement) - model.begin());
    switch (place) {
    case Place::First:
        return 0;
    case Place::Last:
        return model.size();
    case Place::Before:
        return anchorRank;
    case Place::After:
        return anchorRank + 1;
    }
    return 0;
}

// Inserts the elements in turn first, last, before and after the anchor.
// Each insertion answers the new position holding its element, or null with
// the contents unchanged. Answers the elements refused, still the caller's.
template <typename Container>
Items insertAtEveryPlace(FailurePoint& point, Container* container, const _IPosition* anchor,
                         const Items& elements, Items& model) {
    // Starting from the anchor A alone, elements 0 to 3 give 0 A, then 0 A 1, then 0 2 A 1, and
    // last 0 2 A 3 1. A fifth element starts again at the front.
    const Place places[] = {Place::First, Place::Last, Place::Before, Place::After};
    Items refused;
    for (::std::size_t i = 0; i < elements.size(); ++i) {
        void* e = const_cast<void*>(elements[i]);
        const Place place = places[i % 4];
        // Worked out before the insertion, while the model still shows the contents the container
        // is about to change.
        const ::std::size_t rank = rankFor(place, model, anchor->getElement(anchor));
        const _IPosition* position = nullptr;
        // The model grows only on success, so the comparison at the end of each round also proves
        // that a refused insertion changed nothing.
        if (point.failsIn([&] { position = insertAt(container, place, anchor, e); })) {
            EXPECT_EQ(nullptr, position) << "insertion " << i;
            refused.push_back(e);
        } else if (position) {
            EXPECT_EQ(e, position->getElement(position)) << "insertion " << i;
            model.insert(model.begin() + static_cast<long>(rank), e);
        } else {
            // Null without a failed request is an error of its own: memory was there, so the
            // container had no reason to refuse.
            ADD_FAILURE() << "insertion " << i << " refused without a failed request";
        }
        EXPECT_EQ(model, contentsOf(container)) << "insertion " << i;
    }
    return refused;
}

// addFirst, addLast and add across five doublings of the array (1 to 32
// slots); a refused element is not taken.
void sequenceGrowth(FailurePoint& point) {
    // Made before arming, so the requests counted are those of the insertions and not those of the
    // constructor.
    ISequence* seq = StdADTFactory_createSequence();
    const Items texts = newTexts(24);
    Items model;
    Items refused;
    point.arm();
    for (::std::size_t i = 0; i < texts.size(); ++i) {
        void* e = const_cast<void*>(texts[i]);
        // The places take turns: front, rear, middle. Element 0 goes to rank 0, element 1 to rank
        // 1, and element 2 to rank 2 / 2 = 1, giving 0 2 1.
        const ::std::size_t rank = i % 3 == 0 ? 0 : i % 3 == 1 ? model.size() : model.size() / 2;
        // No answer is looked at here, so whether the element was taken shows only in the contents
        // compared below.
        const bool failed = point.failsIn([&] {
            if (i % 3 == 0) {
                seq->addFirst(seq, e);
            } else if (i % 3 == 1) {
                seq->addLast(seq, e);
            } else {
                seq->add(seq, static_cast<::std::int64_t>(rank), e);
            }
        });
        if (failed) {
            refused.push_back(e);
        } else {
            model.insert(model.begin() + static_cast<long>(rank), e);
        }
        EXPECT_EQ(model, contentsOf(seq)) << "element " << i;
    }
    point.disarm();
    // Every text is either refused and released here, or stored and released with the sequence. A
    // text in both groups or in neither would upset the block count of the sweep.
    releaseTexts(refused);
    seq->free(seq);
}

// The members that answer a position make its node on demand, and the
// insertions also grow the array (8 slots, then 16) while nodes are held.
void sequencePositions(FailurePoint& point) {
    ISequence* seq = StdADTFactory_createSequence();
    const Items held = newTexts(4);
    for (const void* e : held) {
        seq->addLast(seq, const_cast<void*>(e));
    }
    // Taken before arming, so there is an anchor in every run. Rank 1 has a neighbour on both
    // sides, which prev and next need.
    const _IPosition* anchor = seq->atRank(seq, 1);
    const Items added = newTexts(4);
    Items model = held;
    point.arm();
    const struct {
        // With four elements and the anchor at rank 1, last is rank 3, prev rank 0 and next rank
        // 2. The first lookup also asks for rank 2, so when that one fails, next asks for the same
        // rank again and must now succeed.
        const _IPosition* (*find)(const ISequence* seq, const _IPosition* anchor);
        ::std::int64_t rank;
    } lookups[] = {
        {[](const ISequence* s, const _IPosition*) { return s->atRank(s, 2); }, 2},
        {[](const ISequence* s, const _IPosition*) { return s->last(s); }, 3},
        {[](const ISequence* s, const _IPosition* a) { return s->prev(s, a); }, 0},
        {[](const ISequence* s, const _IPosition* a) { return s->next(s, a); }, 2},
    };
    for (const auto& lookup : lookups) {
        const _IPosition* position = nullptr;
        if (point.failsIn([&] { position = lookup.find(seq, anchor); })) {
            EXPECT_EQ(nullptr, position);
        } else {
            // Compares ranks instead of addresses, since the node may have been made by this very
            // lookup.
            EXPECT_EQ(lookup.rank, seq->rankOf(seq, position));
        }
        // A lookup must not disturb the contents, whether it succeeded or not.
        EXPECT_EQ(model, contentsOf(seq));
    }
    const Items refused = insertAtEveryPlace(point, seq, anchor, added, model);
    point.disarm();
    // The anchor was handed out before the array grew. It must still lead to the same element
    // afterwards, although that element now has another rank.
    EXPECT_EQ(held[1], anchor->getElement(anchor)) << "the anchor survives failures and growth";
    releaseTexts(refused);
    seq->free(seq);
}

void sequenceSnapshots(FailurePoint& point) {
    ISequence* seq = StdADTFactory_createSequence();
    int tags[5];
    const Items model = tagsOf(tags, 5);
    for (const void* e : model) {
        seq->addLast(seq, const_cast<void*>(e));
    }
    const _IPosition* held = seq->atRank(seq, 3); // one element has its node already
    point.arm();
    // The first snapshot needs positions and the second only elements. If the first fails, the
    // second still has to succeed in the same run, because only one request fails.
    if (_IPIterator* positions = expectNewOrNull(point, [&] { return seq->positions(seq); })) {
        EXPECT_EQ(model, elementsAt(drain(positions)));
    }
    if (_IIterator* elements = expectNewOrNull(point, [&] { return seq->elements(seq); })) {
        EXPECT_EQ(model, drain(elements));
    }
    point.disarm();
    EXPECT_EQ(model, contentsOf(seq));
    // The node handed out earlier must still be the one for rank 3, so a failed snapshot may
    // neither drop nor replace it.
    EXPECT_EQ(held, seq->atRank(seq, 3));
    // The sequence releases the elements it still holds when freed, and these are addresses of
    // local integers. Emptying it first leaves nothing to release.
    while (!seq->isEmpty(seq)) {
        seq->removeFirst(seq);
    }
    seq->free(seq);
}

// The list never releases its elements: borrowed tags.
void listInsertions(FailurePoint& point) {
    IList* list = StdADTFactory_createList();
    int tags[7];
    const Items elements = tagsOf(tags, 7);
    // The anchor uses the last tag, which leaves the first six for the insertions: first, last,
    // before, after, first, last.
    const _IPosition* anchor = list->insertLast(list, &tags[6]);
    Items model = {&tags[6]};
    point.arm();
    // The refused elements are ignored, because borrowed tags need no release.
    insertAtEveryPlace(point, list, anchor, Items(elements.begin(), elements.begin() + 6), model);
    if (_IPIterator* positions = expectNewOrNull(point, [&] { return list->positions(list); })) {
        EXPECT_EQ(model, elementsAt(drain(positions)));
    }
    point.disarm();
    list->free(list);
}

// The linked list releases the elements of its nodes: runtime texts.
void linkedListAdds(FailurePoint& point) {
    LinkedList* list = new_StdLinkedList();
    char* anchorText = new_CharString("anchor");
    // Keeps the address of the position inside the node, the form insertAt() turns back into a
    // node.
    const _IPosition* anchor = &StdLinkedList_addLast(list, new_StdListNode(anchorText))->super;
    Items model = {anchorText};
    point.arm();
    const Items refused = insertAtEveryPlace(point, list, anchor, newTexts(4), model);
    point.disarm();
    // The size is checked apart from the contents, so a refused node that was counted but not
    // linked would show up here.
    EXPECT_EQ(static_cast<::std::int32_t>(model.size()), StdLinkedList_getSize(list));
    // Refused texts go back by hand; the others, the anchor's among them, are released with the
    // list.
    releaseTexts(refused);
    free_StdLinkedList(list);
}

// Vector and stack.

// add (runtime text), addObject (core object) and addRef (borrowed), at the
// front, the rear and the middle, across four doublings of the array.
void vectorGrowth(FailurePoint& point) {
    IVector* vector = StdADTFactory_createVector();
    int releases = 0;
    int tags[12];
    ::std::vector<Element> elements;
    for (int i = 0; i < 12; ++i) {
        // The kinds repeat every three elements, so the core objects are elements 1, 4, 7 and 10.
        // All are made before arming, and none of them can take the failure.
        elements.push_back(i % 3 == 0   ? runtimeText("text")
                           : i % 3 == 1 ? coreObject(&releases)
                                        : borrowedTag(&tags[i]));
    }
    Items model;
    ::std::vector<Element> refused;
    point.arm();
    for (::std::size_t i = 0; i < elements.size(); ++i) {
        void* e = elements[i].pointer;
        const ::std::int32_t size = static_cast<::std::int32_t>(model.size());
        // The place repeats every four elements and the kind every three. Over twelve elements
        // each kind therefore goes once to the front, once to the rear and twice to the middle.
        const ::std::int32_t rank = i % 4 == 0 ? 0 : i % 4 == 1 ? size : size / 2;
        // Neither 0 nor 1, so an answer that was not set cannot pass for a success or a refusal.
        corvane::core::bool32 answer = -1;
        const bool failed = point.failsIn([&] {
            answer = i % 3 == 0   ? vector->add(vector, rank, e)
                     : i % 3 == 1 ? vector->addObject(vector, rank, e)
                                  : vector->addRef(vector, rank, e);
        });
        EXPECT_EQ(failed ? 0 : 1, answer) << "element " << i;
        if (failed) {
            refused.push_back(elements[i]);
        } else {
            model.insert(model.begin() + rank, e);
        }
        EXPECT_EQ(model, contentsOf(vector)) << "element " << i;
    }
    point.disarm();
    // Nothing has been given back yet, so any release up to here would come from the vector, for
    // example while it handled a failed growth.
    EXPECT_EQ(0, releases) << "the vector released an element it was given";
    // Each element brings its own release, so texts, objects and tags can share this loop. It must
    // hold only refused elements, since the vector releases the others it owns.
    for (const Element& element : refused) {
        element.release(element.pointer);
    }
    vector->free(vector);
    // Whichever request failed, the refused core objects were released in the loop and the stored
    // ones with the vector, four together.
    EXPECT_EQ(4, releases) << "each core object released once, by the vector or the caller";
}

void stackPushes(FailurePoint& point) {
    IStack* stack = StdADTFactory_createStack();
    int tags[6];
    Items model;
    point.arm();
    for (int i = 0; i < 6; ++i) {
        const bool failed = point.failsIn([&] {
            if (i % 2) {
                // The tag is no core object, although pushObject is used. The loop further down
                // pops every element before the stack is freed, so no tag is left there to be
                // released as one.
                stack->pushObject(stack, &tags[i]);
            } else {
                stack->push(stack, &tags[i]);
            }
        });
        if (!failed) {
            model.push_back(&tags[i]);
        }
        EXPECT_EQ(static_cast<::std::int32_t>(model.size()), stack->size(stack));
        // Checked after every push: a refused one must leave the old top in place, and an empty
        // stack must answer null.
        EXPECT_EQ(model.empty() ? nullptr : model.back(), stack->top(stack));
    }
    point.disarm();
    Items popped;
    while (!stack->isEmpty(stack)) {
        // Elements come off the top first. Inserting each at the front restores the order in which
        // they were pushed, so the result can be compared with the model.
        popped.insert(popped.begin(), stack->pop(stack));
    }
    EXPECT_EQ(model, popped);
    EXPECT_EQ(nullptr, stack->free(stack));
}

// Map and dictionaries.

// Keys made before the failures are armed, one per name.
class Keys {
public:
    // The names must differ, because a second key of the same name would replace the pointer to
    // the first, which then could not be freed.
    explicit Keys(::std::vector<const char*> names) {
        for (const char* name : names) {
            keys_[name] = StdADTFactory_createKey(name);
        }
    }
    // The destructor frees the keys, so a copy would free them a second time.
    Keys(const Keys&) = delete;
    Keys& operator=(const Keys&) = delete;
    ~Keys() {
        for (auto& named : keys_) {
            named.second->free(named.second);
        }
    }
    // Throws for a name that was not given to the constructor, so a typing mistake in a scenario
    // shows up at once.
    const _IKey* operator[](const ::std::string& name) const { return keys_.at(name); }

private:
    ::std::map<::std::string, _IKey*> keys_;
};

// New keys through put, putObject and putRef, then puts that replace: every
// answer is the previous element (now the caller's) or, refused, null with
// the old element still stored.
void mapPuts(FailurePoint& point) {
    IMap* map = StdADTFactory_createMap();
    const Keys keys({"a", "c", "m", "x"});
    int releases = 0;
    int tags[2];
    enum Member { Put, PutObject, PutRef };
    // The last two rows use the keys "c" and "m" again. So a core object is replaced by a borrowed
    // tag and one text by another, through a different member in the first case and the same one
    // in the second.
    const struct {
        const char* key;
        Member member;
        Element element;
    } puts[] = {
        {"m", Put, runtimeText("m1")},        {"c", PutObject, coreObject(&releases)},
        {"x", PutRef, borrowedTag(&tags[0])}, {"a", Put, runtimeText("a1")},
        {"c", PutRef, borrowedTag(&tags[1])}, {"m", Put, runtimeText("m2")},
    };
    ::std::map<::std::string, Element> model;
    point.arm();
    for (const auto& put : puts) {
        const _IKey* key = keys[put.key];
        void* e = put.element.pointer;
        void* answer = &releases; // neither null nor an element
        const bool failed = point.failsIn([&] {
            answer = put.member == Put         ? map->put(map, key, e)
                     : put.member == PutObject ? map->putObject(map, key, e)
                                               : map->putRef(map, key, e);
        });
        // Looks in the model instead of assuming what is stored. If the first put for "c" was
        // refused, the later one finds no previous element and must answer null as for a new key.
        auto previous = model.find(put.key);
        if (failed) {
            EXPECT_EQ(nullptr, answer) << put.key;
            // A refused element never reached the map, so it goes back here, while the old element
            // stays in the model and is checked below.
            put.element.release(e);
        } else if (previous == model.end()) {
            EXPECT_EQ(nullptr, answer) << put.key;
            model.emplace(put.key, put.element);
        } else {
            EXPECT_EQ(previous->second.pointer, answer) << put.key;
            // The replaced element is now the caller's and is released in the way that fits its
            // own kind, not that of the element taking its place.
            previous->second.release(answer);
            previous->second = put.element;
        }
        EXPECT_EQ(static_cast<::std::int32_t>(model.size()), map->size(map));
        // All stored elements are read back after every put, so damage to another key is noticed
        // as well.
        for (const auto& stored : model) {
            EXPECT_EQ(stored.second.pointer, map->get(map, keys[stored.first])) << stored.first;
        }
    }
    ::std::vector<::std::string> names;
    Items values;
    // The model is sorted by name, so the map is expected to list its keys and values in ascending
    // order too, not merely to contain them.
    for (const auto& stored : model) {
        names.push_back(stored.first);
        values.push_back(stored.second.pointer);
    }
    if (_IIterator* iterator = expectNewOrNull(point, [&] { return map->keys(map); })) {
        ::std::vector<::std::string> visited;
        for (const void* item : drain(iterator)) {
            const _IKey* key = static_cast<const _IKey*>(item);
            visited.push_back(key->getChars(key));
        }
        EXPECT_EQ(names, visited);
    }
    if (_IIterator* iterator = expectNewOrNull(point, [&] { return map->values(map); })) {
        EXPECT_EQ(values, drain(iterator));
    }
    point.disarm();
    map->free(map);
    // The object is released by one of three routes: by the caller when its put was refused, by
    // the caller when the tag replaced it, or with the map when that replacement was refused.
    EXPECT_EQ(1, releases) << "the core object released once, by the map or the caller";
}

using Pairs = ::std::vector<::std::pair<::std::string, const void*>>;

Pairs contentsOf(const StdDictionary* dictionary) {
    Pairs out;
    // Reads the entry list of the concrete dictionary directly, because asking for entries would
    // allocate a snapshot.
    const IList* list = dictionary->entryList;
    for (const _IPosition* p = list->first(list); p; p = list->next(list, p)) {
        const _IEntry* entry = static_cast<const _IEntry*>(p->getElement(p));
        const _IKey* key = entry->getKey(entry);
        out.emplace_back(key->getChars(key), entry->getValue(entry));
    }
    return out;
}

Items valuesOf(const ::std::vector<const _IEntry*>& entries) {
    Items values;
    for (const _IEntry* entry : entries) {
        values.push_back(entry->getValue(entry));
    }
    return values;
}

// Twenty insertions through all five members over six keys with repeats, so
// that the key index grows (at sixteen entries) and equal keys gather. A
// refused insertion answers null and changes neither the list nor the index;
// its element, or its box for insertValue, is still the caller's.
void dictionaryInserts(FailurePoint& point, StdDictionary* (*make)(), bool sorted) {
    // Two views of one object: the concrete type gives access to the entry list for checking, and
    // the record is what the insertions go through.
    StdDictionary* dictionary = make();
    _IDictionary* record = &dictionary->super;
    // Used in a cycle of six. Over twenty insertions "a" and "b" come up seven times each, "c" and
    // "d" three times each.
    const char* const names[] = {"b", "a", "c", "a", "d", "b"};
    const Keys keys({"a", "b", "c", "d"});
    int releases = 0;
    int tags[20];
    enum Member { Insert, InsertRef, InsertObject, InsertObjectRef, InsertValue };
    struct Insertion {
        const char* name;
        Member member;
        Element element;
        _IValue* box; // for insertValue: a box owning the element
    };
    ::std::vector<Insertion> insertions;
    for (int i = 0; i < 20; ++i) {
        const Member member = static_cast<Member>(i % 5);
        // The element has to suit the member: a text for insert and insertValue, a tag for
        // insertRef, and a core object for both object members.
        const Element element = member == InsertRef ? borrowedTag(&tags[i])
                                : member == InsertObject || member == InsertObjectRef
                                    ? coreObject(&releases)
                                    : runtimeText("text");
        insertions.push_back(
            {names[i % 6], member, element,
             member == InsertValue ? StdADTFactory_createValue(element.pointer) : nullptr});
    }
    Pairs model;
    ::std::vector<Element> callersToRelease;
    point.arm();
    for (int i = 0; i < 20; ++i) {
        const char* name = insertions[i].name;
        const _IKey* key = keys[name];
        const Member member = insertions[i].member;
        const Element element = insertions[i].element;
        _IValue* box = insertions[i].box;
        const _IEntry* entry = nullptr;
        const bool failed = point.failsIn([&] {
            void* e = element.pointer;
            entry = member == Insert            ? record->insert(record, key, e)
                    : member == InsertRef       ? record->insertRef(record, key, e)
                    : member == InsertObject    ? record->insertObject(record, key, e)
                    : member == InsertObjectRef ? record->insertObjectRef(record, key, e)
                                                : record->insertValue(record, key, box);
        });
        if (failed) {
            EXPECT_EQ(nullptr, entry) << "insertion " << i;
            if (box) {
                // Only the box is freed here. Adding its text to the caller's list as well would
                // release that text twice.
                box->free(box); // releases the text it owns
            } else {
                callersToRelease.push_back(element);
            }
        } else {
            // Leaves the function at once, because the next lines read through the entry.
            ASSERT_NE(nullptr, entry) << "insertion " << i << " refused without a failed request";
            EXPECT_EQ(element.pointer, entry->getValue(entry)) << "insertion " << i;
            // The sorted dictionary keeps equal keys in order of insertion, so the new entry goes
            // behind those of the same name: b, a, c, a becomes a, a, b, c with the older "a"
            // first. The other dictionary appends.
            auto place = sorted ? ::std::upper_bound(model.begin(), model.end(), name,
                                                     [](const char* n, const Pairs::value_type& p) {
                                                         return n < p.first;
                                                     })
                                : model.end();
            model.emplace(place, name, element.pointer);
            // These two members leave the element with the caller even on success, so it is noted
            // for release all the same.
            if (member == InsertRef || member == InsertObjectRef) {
                callersToRelease.push_back(element);
            }
        }
        EXPECT_EQ(model, contentsOf(dictionary)) << "insertion " << i;
        // find() is expected to answer the first entry of that name in list order. If the key has
        // no entry yet, both sides are null, which also covers a refused first insertion.
        auto first = ::std::find_if(model.begin(), model.end(),
                                    [name](const Pairs::value_type& p) { return p.first == name; });
        const _IEntry* found = record->find(record, key);
        EXPECT_EQ(first == model.end() ? nullptr : first->second,
                  found ? found->getValue(found) : nullptr)
            << "the key index agrees with the list after insertion " << i;
    }
    // The expected values are taken in list order, so the snapshots must keep that order, also
    // among the equal keys of "a".
    Items values;
    Items valuesOfA;
    for (const auto& pair : model) {
        values.push_back(pair.second);
        if (pair.first == "a") {
            valuesOfA.push_back(pair.second);
        }
    }
    if (_IEIterator* all =
            expectNewOrNull(point, [&] { return record->findAll(record, keys["a"]); })) {
        EXPECT_EQ(valuesOfA, valuesOf(drain(all)));
    }
    if (_IEIterator* entries = expectNewOrNull(point, [&] { return record->entries(record); })) {
        EXPECT_EQ(values, valuesOf(drain(entries)));
    }
    if (_IIterator* elements = expectNewOrNull(point, [&] { return record->values(record); })) {
        EXPECT_EQ(values, drain(elements));
    }
    point.disarm();
    // The dictionary goes first, while the elements it only refers to are still alive; the
    // caller's share is released after it.
    record->free(record);
    for (const Element& element : callersToRelease) {
        element.release(element.pointer);
    }
    // Two of every five insertions use a core object, eight in twenty. Those from insertObject are
    // released with the dictionary unless refused, those from insertObjectRef by the caller.
    EXPECT_EQ(8, releases) << "each core object released once, by the dictionary or the caller";
}

// Gives the shared test the signature a Scenario needs. The table picks this overload by the type
// of its function pointer.
void dictionaryInserts(FailurePoint& point) {
    dictionaryInserts(point, new_StdDictionary, false);
}

void sortedDictionaryInserts(FailurePoint& point) {
    dictionaryInserts(point, new_StdSortedDictionary, true);
}

// Tree.

// "name(child child ...)" read through child and nrChildren, which allocate
// nothing; counts the nodes.
::std::string shapeOf(const ITree* tree, const _IPosition* p, ::std::int64_t* nodes) {
    // Adds to the caller's count, which must start at 0. The walk goes depth first: a node, then
    // each child with all its descendants.
    ++*nodes;
    ::std::string out = static_cast<const char*>(p->getElement(p));
    const ::std::int64_t count = tree->nrChildren(tree, p);
    for (::std::int64_t i = 0; i < count; ++i) {
        // An opening bracket comes before the first child and a space before each later one, so a
        // root r with children 0 and 1 reads "r(0 1)".
        out += (i ? " " : "(") + shapeOf(tree, tree->child(tree, p, i), nodes);
    }
    return count ? out + ")" : out;
}

// The root's shape built from the model of its children's shapes.
::std::string shapeFrom(const ::std::vector<::std::string>& children) {
    ::std::string out = "r";
    // Must write exactly the form shapeOf() reads from the tree: {"0", "1(7)"} gives "r(0 1(7))",
    // and no children give a bare "r".
    for (::std::size_t i = 0; i < children.size(); ++i) {
        out += (i ? " " : "(") + children[i];
    }
    return children.empty() ? out : out + ")";
}

void expectShape(const ITree* tree, const ::std::vector<::std::string>& children) {
    ::std::int64_t nodes = 0;
    // This walk also counts the nodes, so it has to come before the size check below.
    EXPECT_EQ(shapeFrom(children), shapeOf(tree, tree->root(tree), &nodes));
    EXPECT_EQ(nodes, tree->size(tree));
}

// addRoot, addChild past the children's first growths, insertChildAt, a
// child's own first child, a graft, a detached subtree and a snapshot of the
// children. Elements are runtime texts, which the tree owns once placed.
void treeInsertions(FailurePoint& point) {
    // A separate tree for the armed addRoot. The main tree gets its root before arming, so the
    // later steps have a parent in every run.
    ITree* empty = StdADTFactory_createTree();
    ITree* tree = StdADTFactory_createTree();
    const _IPosition* root = tree->addRoot(tree, new_CharString("r"));
    ITree* graft = StdADTFactory_createTree();
    // Builds g with the single child h, the two nodes counted later when the graft is refused.
    graft->addChild(graft, graft->addRoot(graft, new_CharString("g")), new_CharString("h"));
    char* lone = new_CharString("lone");
    const Items texts = newTexts(8);
    ::std::vector<::std::string> model; // the shapes of the root's children
    Items refused;
    point.arm();
    if (!expectNewOrNull(point, [&] { return empty->addRoot(empty, lone); })) {
        // A refused root must leave the tree empty and the text with the caller.
        EXPECT_EQ(1, empty->isEmpty(empty));
        refused.push_back(lone);
    }
    EXPECT_EQ(empty->isEmpty(empty) ? 0 : 1, empty->size(empty));

    // Runs one insertion of `e`: a refused element goes back to the scenario.
    auto placed = [&](void* e, auto insert) {
        const _IPosition* position = nullptr;
        // The element counts as placed only when a position came back, so the model is changed
        // only for insertions that took effect.
        if (point.failsIn([&] { position = insert(e); })) {
            EXPECT_EQ(nullptr, position);
            refused.push_back(e);
            return false;
        }
        EXPECT_NE(nullptr, position);
        return position != nullptr;
    };
    // A refused child is left out of the model: if element 2 fails, the children read 0 1 3 4 5.
    // Only one request fails in a run, so at least five remain and the ranks 0, 1 and 2 used below
    // exist.
    for (int i = 0; i < 6; ++i) {
        void* e = const_cast<void*>(texts[i]);
        if (placed(e, [&](void* x) { return tree->addChild(tree, root, x); })) {
            model.push_back(::std::to_string(i));
        }
        expectShape(tree, model);
    }
    {
        void* e = const_cast<void*>(texts[6]);
        if (placed(e, [&](void* x) { return tree->insertChildAt(tree, root, x, 1); })) {
            // Rank 1 lies between the first two children, so without a failure 0 1 2 becomes 0 6 1
            // 2.
            model.insert(model.begin() + 1, "6");
        }
        expectShape(tree, model);
    }
    {
        void* e = const_cast<void*>(texts[7]);
        // This child has no children of its own yet, so the tree has to set up its first one.
        const _IPosition* parent = tree->child(tree, root, 0);
        if (placed(e, [&](void* x) { return tree->addChild(tree, parent, x); })) {
            model[0] += "(7)";
        }
        expectShape(tree, model);
    }
    {
        const _IPosition* grafted = nullptr;
        // Chosen by rank, not by name: normally the child is 6, but it is 1 when the insertion of
        // 6 was refused. The model is changed by the same rank, so both cases agree.
        const _IPosition* under = tree->child(tree, root, 1);
        if (point.failsIn([&] { grafted = tree->addSubtree(tree, under, graft); })) {
            EXPECT_EQ(nullptr, grafted);
            // Both nodes must still be there, so a graft that was taken over only in part would be
            // noticed.
            EXPECT_EQ(2, graft->size(graft)) << "a refused graft stays the caller's";
        } else {
            EXPECT_NE(nullptr, grafted);
            model[1] += "(g(h))";
            // Clearing the pointer keeps the cleanup at the end from freeing a tree that is now
            // part of another.
            graft = nullptr; // taken over and released
        }
        expectShape(tree, model);
    }
    {
        // The detached part becomes a tree of its own that the caller frees. If no memory was left
        // for it, the child must still be in its place, which the shape check confirms.
        const _IPosition* detach = tree->child(tree, root, 2);
        ITree* detached = expectNewOrNull(point, [&] { return tree->removeAsTree(tree, detach); });
        if (detached) {
            model.erase(model.begin() + 2);
            detached->free(detached);
        }
        expectShape(tree, model);
    }
    if (_IPIterator* children =
            expectNewOrNull(point, [&] { return tree->children(tree, root); })) {
        const auto visited = drain(children);
        EXPECT_EQ(model.size(), visited.size());
        for (::std::size_t i = 0; i < visited.size(); ++i) {
            // The snapshot must answer the very positions that child() answers, in the same order.
            EXPECT_EQ(tree->child(tree, root, static_cast<::std::int64_t>(i)), visited[i]);
        }
    }
    point.disarm();
    releaseTexts(refused);
    // Still set only when the graft was refused, in which case it is the caller's to free.
    if (graft) {
        graft->free(graft);
    }
    tree->free(tree);
    empty->free(empty);
}

// Keys, strings, entries, snapshot appends.

void keyCopy(FailurePoint& point) {
    Key* key = new_StdKey("name");
    point.arm();
    if (_IKey* copy = expectNewOrNull(point, [&] { return key->super.copy(key); })) {
        EXPECT_STREQ("name", copy->getChars(copy));
        // The copy is freed before the original, which is then freed separately, so the two may
        // not share anything they release.
        copy->free(copy);
    }
    point.disarm();
    free_StdKey(key);
}

void stringCopies(FailurePoint& point) {
    // The word begins at index 1 and its last letter is at index 3. The substring and trim both
    // give "a\tb", since trimming leaves the inner tab alone, while removeWhitespace drops it as
    // well.
    StdString* string = new_StdString(" a\tb \n");
    IString* record = &string->super;
    const struct {
        IString* (*make)(const IString* s);
        const char* text;
    } copies[] = {
        {[](const IString* s) { return s->copy(s); }, " a\tb \n"},
        {[](const IString* s) { return s->substring(s, 1, 3); }, "a\tb"},
        {[](const IString* s) { return s->trim(s); }, "a\tb"},
        {[](const IString* s) { return s->removeWhitespace(s); }, "ab"},
    };
    point.arm();
    // All four copies run under one armed stretch, so the n-th request may fall in any of them and
    // the others must still succeed.
    for (const auto& c : copies) {
        if (IString* made = expectNewOrNull(point, [&] { return c.make(record); })) {
            EXPECT_STREQ(c.text, made->getChars(made));
            made->free(made);
        }
    }
    point.disarm();
    record->free(record);
}

// A refused entry does not take the box: the caller releases it (with the
// text it owns); a made one releases it with itself.
void entryWithBox(FailurePoint& point) {
    _IKey* key = StdADTFactory_createKey("name");
    // Runs once with the constructor and once with the factory function, using the same key for
    // both.
    for (int viaFactory = 0; viaFactory < 2; ++viaFactory) {
        _IValue* box = StdADTFactory_createValue(new_CharString("owned"));
        // Arms again in each round, so the request is counted from the start of each maker. The
        // point remembers a failure from either round, so the sweep still learns of it after this
        // scenario has disarmed.
        point.arm();
        const _IEntry* entry = expectNewOrNull(point, [&]() -> const _IEntry* {
            if (viaFactory) {
                return StdADTFactory_createEntry(key, box);
            }
            StdEntry* made = new_StdEntry(key, box);
            // The constructor answers the concrete type, so null has to be tested before the
            // interface inside it is taken.
            return made ? &made->super : nullptr;
        });
        point.disarm();
        if (entry) {
            const _IKey* copied = entry->getKey(entry);
            EXPECT_STREQ("name", copied->getChars(copied));
            // Frees the entry together with the box it took. The key passed in is used again in
            // the next round and freed at the end, so the entry must hold a key of its own.
            IObject_free(const_cast<_IEntry*>(entry));
        } else {
            box->free(box);
        }
    }
    key->free(key);
}

// Each append to a snapshot answers 1, or 0 and leaves the snapshot as it was.
template <typename Snapshot, typename Item>
void appendTo(FailurePoint& point, Snapshot* snapshot,
              corvane::core::bool32 (*append)(Snapshot*, Item), const Items& items) {
    point.arm();
    ::std::int32_t held = 0;
    for (const void* item : items) {
        corvane::core::bool32 answer = -1;
        const bool failed =
            point.failsIn([&] { answer = append(snapshot, static_cast<Item>(item)); });
        EXPECT_EQ(failed ? 0 : 1, answer);
        // Counts the accepted appends only, so a refused one must leave the size where it was.
        held += failed ? 0 : 1;
        EXPECT_EQ(held, snapshot->positions->size(snapshot->positions));
    }
    point.disarm();
    // The appended items are borrowed, so freeing the snapshot must not release them.
    snapshot->super.free(snapshot);
}

void snapshotAppends(FailurePoint& point) {
    int tags[3];
    const Items items = tagsOf(tags, 3);
    // Each snapshot is made as an argument, before appendTo() arms and after the previous call
    // disarmed, so only the appends can meet the failure.
    appendTo(point, new_StdIterator(), StdIterator_addElement, items);
    appendTo(point, new_StdPIterator(), StdPIterator_addPosition, items);
    appendTo(point, new_StdEIterator(), StdEIterator_addEntry, items);
}

// The function is a plain pointer and receives nothing but the point, so a scenario has to build
// and release everything else itself.
struct Scenario {
    const char* name;
    void (*run)(FailurePoint& point);
};

// The names become the test names unchanged, so they must be unique and use only letters, digits
// and underscores.
const Scenario kScenarios[] = {
    {"SequenceGrowth", sequenceGrowth},
    {"SequencePositions", sequencePositions},
    {"SequenceSnapshots", sequenceSnapshots},
    {"ListInsertions", listInsertions},
    {"LinkedListAdds", linkedListAdds},
    {"VectorGrowth", vectorGrowth},
    {"StackPushes", stackPushes},
    {"MapPuts", mapPuts},
    {"DictionaryInserts", dictionaryInserts},
    {"SortedDictionaryInserts", sortedDictionaryInserts},
    {"TreeInsertions", treeInsertions},
    {"KeyCopy", keyCopy},
    {"StringCopies", stringCopies},
    {"EntryWithBox", entryWithBox},
    {"SnapshotAppends", snapshotAppends},
};

// Googletest finds this function through the namespace of Scenario, so the two must stay in the
// same one.
void PrintTo(const Scenario& scenario, ::std::ostream* out) {
    *out << scenario.name;
}

class OutOfMemoryTest : public BalancedTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(OutOfMemoryTest, EveryFailedRequestIsAnErrorAndLeaksNothing) {
    // The answer is the number of runs in which a request failed. A scenario making three requests
    // runs four times and answers 3; an answer of 0 would mean that nothing was tested.
    EXPECT_GT(sweepAllocationFailures(GetParam().run), 0) << "the scenario must allocate";
}

INSTANTIATE_TEST_SUITE_P(CoreContainers, OutOfMemoryTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             return ::std::string(info.param.name);
                         });

// Every constructor and factory function: null with nothing left allocated,
// or a whole object, which the sweep releases.
struct Constructor {
    // Every maker answers a plain pointer, so that constructors of unrelated types fit in one
    // table.
    const char* name;
    void* (*make)();
    void (*release)(void* object); // null: through the object's own free
};

// The linked list is the only entry with a release function of its own. The others go through
// IObject_free, which relies on the operation record standing at the start of each object.
// Elements are passed as null, so releasing an object involves no element.
const Constructor kConstructors[] = {
    {"ListNode", [] { return static_cast<void*>(new_StdListNode(nullptr)); }, nullptr},
    {"LinkedList", [] { return static_cast<void*>(new_StdLinkedList()); },
     [](void* list) { free_StdLinkedList(static_cast<LinkedList*>(list)); }},
    {"List", [] { return static_cast<void*>(new_StdList()); }, nullptr},
    {"SequenceNode", [] { return static_cast<void*>(new_StdSequenceNode(nullptr, 0)); }, nullptr},
    {"Sequence", [] { return static_cast<void*>(new_StdSequence()); }, nullptr},
    {"Vector", [] { return static_cast<void*>(new_StdVector()); }, nullptr},
    {"Stack", [] { return static_cast<void*>(new_StdStack()); }, nullptr},
    {"Map", [] { return static_cast<void*>(new_StdMap()); }, nullptr},
    {"Dictionary", [] { return static_cast<void*>(new_StdDictionary()); }, nullptr},
    {"SortedDictionary", [] { return static_cast<void*>(new_StdSortedDictionary()); }, nullptr},
    {"Tree", [] { return static_cast<void*>(new_StdTree()); }, nullptr},
    {"TreeNode", [] { return static_cast<void*>(new_StdTreeNode(nullptr, nullptr)); }, nullptr},
    {"Key", [] { return static_cast<void*>(new_StdKey("key")); }, nullptr},
    {"Value", [] { return static_cast<void*>(new_StdValue(nullptr)); }, nullptr},
    {"ValueRef", [] { return static_cast<void*>(new_StdValue_ref(nullptr)); }, nullptr},
    {"ValueObject", [] { return static_cast<void*>(new_StdValue_IObject(nullptr)); }, nullptr},
    {"ValueObjectRef", [] { return static_cast<void*>(new_StdValue_IObject_ref(nullptr)); },
     nullptr},
    {"String", [] { return static_cast<void*>(new_StdString("text")); }, nullptr},
    {"StringStartLength",
     [] { return static_cast<void*>(new_StdString_start_length("text", 1, 2)); }, nullptr},
    {"Iterator", [] { return static_cast<void*>(new_StdIterator()); }, nullptr},
    {"PIterator", [] { return static_cast<void*>(new_StdPIterator()); }, nullptr},
    {"EIterator", [] { return static_cast<void*>(new_StdEIterator()); }, nullptr},
    {"Factory", [] { return static_cast<void*>(new_StdADTFactory()); }, nullptr},
    {"FactoryList", [] { return static_cast<void*>(StdADTFactory_createList()); }, nullptr},
    {"FactorySequence", [] { return static_cast<void*>(StdADTFactory_createSequence()); }, nullptr},
    {"FactoryString", [] { return static_cast<void*>(StdADTFactory_createString("s")); }, nullptr},
    {"FactoryTree", [] { return static_cast<void*>(StdADTFactory_createTree()); }, nullptr},
    {"FactoryKey", [] { return static_cast<void*>(StdADTFactory_createKey("k")); }, nullptr},
    {"FactoryValue", [] { return static_cast<void*>(StdADTFactory_createValue(nullptr)); },
     nullptr},
    {"FactoryValueRef", [] { return static_cast<void*>(StdADTFactory_createValue_ref(nullptr)); },
     nullptr},
    {"FactoryValueObject",
     [] { return static_cast<void*>(StdADTFactory_createValue_IObject(nullptr)); }, nullptr},
    {"FactoryDictionary", [] { return static_cast<void*>(StdADTFactory_createDictionary()); },
     nullptr},
    {"FactorySortedDictionary",
     [] { return static_cast<void*>(StdADTFactory_createSortedDictionary()); }, nullptr},
    {"FactoryStack", [] { return static_cast<void*>(StdADTFactory_createStack()); }, nullptr},
    {"FactoryMap", [] { return static_cast<void*>(StdADTFactory_createMap()); }, nullptr},
    {"FactoryVector", [] { return static_cast<void*>(StdADTFactory_createVector()); }, nullptr},
};

void PrintTo(const Constructor& constructor, ::std::ostream* out) {
    *out << constructor.name;
}

class ConstructorOutOfMemoryTest : public BalancedTest,
                                   public ::testing::WithParamInterface<Constructor> {};

TEST_P(ConstructorOutOfMemoryTest, AnswersNullAndLeavesNothingAllocated) {
    const Constructor& constructor = GetParam();
    // Each request inside a constructor fails in turn, so a constructor that allocates several
    // blocks must give back the earlier ones when a later one is refused.
    EXPECT_GT(sweepAllocationFailures([&constructor](FailurePoint& point) {
                  point.arm();
                  void* object = expectNewOrNull(point, constructor.make);
                  // Disarms before the release, so that releasing the object happens outside the
                  // armed stretch.
                  point.disarm();
                  if (object && constructor.release) {
                      constructor.release(object);
                  } else {
                      // Null comes this way too, so in the failing runs IObject_free is called
                      // with null.
                      IObject_free(object);
                  }
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(CoreKinds, ConstructorOutOfMemoryTest, ::testing::ValuesIn(kConstructors),
                         [](const ::testing::TestParamInfo<Constructor>& info) {
                             // As with the scenarios, the table name is used as it stands and has
                             // to be a valid, unique test name.
                             return ::std::string(info.param.name);
                         });

} // namespace
