#pragma once

#include "settings/widgets/base_global.h"

#include <functional>

class QPlainTextEdit;

namespace cardo {

// The supervisors' configuration: their org level, inactivity and penalty times, their enrolment,
// the cost level and the formula of the supervisor's user name. The program reads these when it
// starts, so a change of the level, the cost level or the enrolment asks for a restart.
class GlobalSupervisores final : public BaseGlobal
{
    Q_OBJECT
public:
    // Tests a formula over employees; false with the error message in place of the formula.
    using PruebaFormula = std::function<bool(QString &formula)>;
    using ConstruyeFormula = std::function<QString(const QString &formula, int posicion)>;

    GlobalSupervisores(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

    void setPruebaFormula(PruebaFormula prueba) { m_pruebaFormula = std::move(prueba); }
    void setConstruyeFormula(ConstruyeFormula construye) { m_construyeFormula = std::move(construye); }
    void okClick() override;

protected:
    void formShow() override;
    void descargar() override;

private:
    PruebaFormula m_pruebaFormula;
    ConstruyeFormula m_construyeFormula;
    QPlainTextEdit *m_formula;
    QWidget *m_fechaLimite;
    QWidget *m_etiquetaFecha;
    int m_nivelAnterior = 0;
    bool m_usarEnrolamientoAnterior = false;
};

} // namespace cardo
