// RunState: the run-wide state of the document model, put back to where a
// fresh process starts.
//
// The command converts one document per process, so the model keeps a few
// counters for the whole run: Heading::min (the shallowest heading depth
// seen), Reference::number (references created) and Reference::printed
// (references written as LaTeX). Code that converts many documents in one
// process (the fuzz targets, the in-process tests) calls reset() between
// documents, after the previous Page is destroyed and before the next one is
// built; otherwise headings classes, reference ordinals and the bibliography
// frame of the next document would depend on the ones before it.
//
// The citation registry needs no reset: every Reference withdraws from it
// when it is destroyed, so it is empty once the previous page is gone.
//
// Nothing here allocates or throws. Not for the command itself.
#ifndef VELORIN_RUNSTATE_H
#define VELORIN_RUNSTATE_H

namespace velorin {

class RunState {
public:
    RunState() = delete;

    // Heading::min back to 1000, Reference::number and Reference::printed
    // back to 0.
    static void reset();
};

} // namespace velorin

#endif
