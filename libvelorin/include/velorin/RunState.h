// RunState: the run-wide state of the document model, put back to where a
// fresh process starts.
//
// The command converts one document per process, so the model keeps a few
// counters for the whole run: Heading::min (the shallowest heading depth
// seen), Reference::number (references created), Reference::printed
// (references written as LaTeX), Reference::longestKey (the longest key of
// a reference created) and Reference::externalBibliography (a raw LaTeX
// block loads a bibliography). Code that converts many documents in one
// process (the fuzz targets, the in-process tests) calls reset() between
// documents, after the previous Page is destroyed and before the next one is
// built; otherwise headings classes, reference ordinals and the bibliography
// frame of the next document would depend on the ones before it.
//
// reset() also empties Reference::keys (without deleting any reference), so
// that no citation of the next document finds a reference of an earlier one.
// Every Reference takes its own entry out when it is destroyed, so after the
// previous page is gone the dictionary is empty already.
//
// Nothing here throws. Not for the command itself.
#ifndef VELORIN_RUNSTATE_H
#define VELORIN_RUNSTATE_H

namespace velorin {

class RunState {
public:
    RunState() = delete;

    // Heading::min back to 1000, Reference::number, Reference::printed and
    // Reference::longestKey back to 0, Reference::externalBibliography
    // false, Reference::keys empty.
    static void reset();
};

} // namespace velorin

#endif
