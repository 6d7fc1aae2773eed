/*
 * Builds the handler table once, on first call, from each mode's own add function; every later
 * call returns that same table.
 */
#include "commandhandlers.h"

namespace SimConsole::Handlers {

const Table& table() {
    static const Table t = [] {
        Table out;
        addExec(out);
        addGlobal(out);
        addInterface(out);
        addRouting(out);
        addSubModes(out);
        addOptions(out);
        return out;
    }();
    return t;
}

}  // namespace SimConsole::Handlers
