#include "session/widgets/net_res_a.h"

namespace cardo {

QString NetResA::texto() const
{
    return m_remoteName.isEmpty() ? m_provider : m_remoteName;
}

int NetResA::imagen() const
{
    using namespace recurso_red;
    if (m_resourceType == kTypePrint) {
        return 9;
    }
    switch (m_displayType) {
    case kDisplayGeneric:
    case kDisplayNdsContainer:
        return 5;
    case kDisplayDomain:
    case kDisplayGroup:
        return 8;
    case kDisplayServer:
        return 6;
    case kDisplayShare:
    case kDisplayFile:
    case kDisplayDirectory:
        return 4;
    case kDisplayNetwork:
        return 7;
    case kDisplayRoot:
    case kDisplayTree:
        return 3;
    case kDisplayShareAdmin:
        return 0;
    default:
        return 5;
    }
}

} // namespace cardo
