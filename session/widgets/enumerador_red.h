#pragma once

#include "session/widgets/net_res_a.h"

#include <vector>

namespace cardo {

// Where the network browser gets the machines and printers of the network from.
class EnumeradorRed
{
public:
    virtual ~EnumeradorRed();
    // Appends the children of `padre` (null: the top level of the network) to `recursos`, only
    // printers when `impresoras`. The answer is 0 when the enumeration could be opened (it may
    // have found nothing), else the platform's error code (recurso_red::kErrorNoMoreItems when
    // there is nothing to enumerate).
    virtual int enumera(const NetResA *padre, bool impresoras, std::vector<NetResA> &recursos) = 0;
};

} // namespace cardo
