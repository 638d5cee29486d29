#pragma once

#include "foundation/date_time.h"

#include <QString>

namespace cardo {

// The company's global settings as the session reads them, by setting number. The company's
// settings object lives above the session; the shell hands the session this view of it. A
// session without one reads every setting as false, 0, the empty date or the empty text.
class GlobalesSesion
{
public:
    virtual ~GlobalesSesion() = default;

    virtual bool getGlobalBooleano(int iCodigo) const = 0;
    virtual int getGlobalInteger(int iCodigo) const = 0;
    virtual DateTime getGlobalDate(int iCodigo) const = 0;
    virtual QString getGlobalString(int iCodigo) const = 0;
};

} // namespace cardo
