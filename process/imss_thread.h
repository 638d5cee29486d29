#pragma once

#include "process/base_thread.h"

namespace cardo {

// The process thread of the IMSS module (payments, surcharges, SUA review and export, risk premium,
// Infonavit).
class ImssThread final : public BaseThread
{
    Q_OBJECT
public:
    using BaseThread::BaseThread;

    // Whether the thread runs that process number.
    static bool atiende(int proceso);

protected:
    OleVariant ejecutaProceso() override;
};

} // namespace cardo
