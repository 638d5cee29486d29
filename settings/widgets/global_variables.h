#pragma once

#include "settings/widgets/base_global.h"

#include <array>
#include <functional>

class QLineEdit;

namespace cardo {

// The company's global numbers and texts, each with the description the users give it. The
// descriptions are not settings: they are loaded and sent apart, and their failures are never
// reported.
class GlobalVariables final : public BaseGlobal
{
    Q_OBJECT
public:
    static constexpr int kNumDescripciones = 13;
    // Sends the descriptions matrix (14 rows by 3 columns) to the server.
    using ProcesaDescripciones = std::function<void(const OleVariant &descripciones)>;

    GlobalVariables(DmBaseGlobal &global, TieneDerecho tieneDerecho, ProcesaDescripciones procesa,
                    QWidget *parent = nullptr);

    void okClick() override;

protected:
    void formShow() override;

private:
    ProcesaDescripciones m_procesa;
    std::array<QLineEdit *, kNumDescripciones> m_descripciones{};
};

} // namespace cardo
