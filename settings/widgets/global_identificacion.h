#pragma once

#include "settings/widgets/base_global.h"

namespace cardo {

// The company's identification: name, address, tax and INFONAVIT numbers, legal representative.
class GlobalIdentificacion final : public BaseGlobal
{
    Q_OBJECT
public:
    GlobalIdentificacion(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

protected:
    void formShow() override;
};

} // namespace cardo
