#pragma once

#include "process/base_thread.h"

namespace cardo {

// The process thread of the system module (log purges, card and badge numbers, enrolment,
// terminals, table imports, punch extraction, calendar tasks).
class SistemaThread final : public BaseThread
{
    Q_OBJECT
public:
    using BaseThread::BaseThread;

    static bool atiende(int proceso);

protected:
    OleVariant ejecutaProceso() override;

private:
    OleVariant empresaActual() const;
    OleVariant baseDatosImportacion() const;
};

} // namespace cardo
