#pragma once

#include "process/widgets/base_grid_select.h"
#include "process/widgets/wiz_nom_basico.h"
#include "timbrado/peticion_ws.h"

#include <QDate>

#include <functional>

class QLabel;
class QProgressBar;

namespace cardo {

class DmTimbrado;
class VelaClientDataSet;
class VelaFecha;

// What the mass RFC check reaches besides the process wizards' context: the stamping module, the
// employee module's two lists (the employees to check, filled by llenaEmpleados with the wizard's
// parameter values, and the results, made anew by each run), the existence check of hires from a
// date and today's date. None is owned.
struct ContextoValidacionRFC
{
    DmTimbrado *timbrado = nullptr;
    VelaClientDataSet *empleados = nullptr;
    VelaClientDataSet *resultados = nullptr;
    std::function<void(const OleVariant &parametros)> llenaEmpleados;
    std::function<bool(DateTime fecha)> existenAltas;
    std::function<QDate()> hoy;
};

// The employee selection of the mass RFC check: number, full name and RFC.
class EmpMasivosValidacionRFCGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    explicit EmpMasivosValidacionRFCGridSelect(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

// Checks with the stamping service, in batches of 1000, the RFCs of the employees hired from a date
// (and kept by the filters or the verified list), then records the results as process 215; when a
// batch cannot be built, sent or read, the process records the failure ("MensajeErrorProceso")
// with an empty list instead. The progress bar counts each employee when sent and when answered.
class WizEmpMasivosValidacionRFC final : public WizNomBasico, public ILogBitacora
{
    Q_OBJECT
public:
    static constexpr int kProceso = 215;
    static constexpr int kAyuda = 341002;

    WizEmpMasivosValidacionRFC(const ContextoWizardNomina &contexto, const ContextoValidacionRFC &rfc,
                               QWidget *parent = nullptr);

    VelaFecha *fecha() const { return m_fecha; }
    QProgressBar *progreso() const { return m_progreso; }
    QLabel *descripcionProgreso() const { return m_descripcion; }

    void escribirBitacoraLog(const QString &) override {}
    void escribirBitacoraError(const QString &) override {}

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;
    bool verificar() override;
    bool ejecutarWizard() override;

private:
    void setProgreso(const QString &texto);
    void llenaProgreso();
    void avanza();
    // Validates every batch into the results; false with the reason when one fails.
    bool validaLotes(QString &sError);

    ContextoValidacionRFC m_rfc;
    VelaFecha *m_fecha;
    QProgressBar *m_progreso;
    QLabel *m_descripcion;
};

} // namespace cardo
