#pragma once

#include "foundation/ole_variant.h"
#include "process/widgets/cx_base_wizard.h"
#include "recursos/widgets/wizard_recursos.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace cardo {

class VelaKeyLookup;

// "Transferencia de Empleado" (process 50): one employee of the open company goes, under a new
// number, to another company kept in another database, optionally with a kardex movement of
// the target's types that carries the origin's data. A plain wizard: the parameters page and
// the summary, no employee filter; the target company's record travels in the list's place.
class WizardTransferencia final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kProceso = 50;

    explicit WizardTransferencia(ContextoWizardRecursos contexto, QWidget *parent = nullptr);
    ~WizardTransferencia() override;

    VelaKeyLookup *empleadoSource() const { return m_empleadoSource; }
    VelaKeyLookup *empresaTarget() const { return m_empresaTarget; }
    QLineEdit *empleadoTarget() const { return m_empleadoTarget; }
    QCheckBox *chkTipoKardex() const { return m_chkTipoKardex; }
    VelaKeyLookup *tipoKardex() const { return m_tipoKardex; }
    QLabel *tipoKardexLbl() const { return m_tipoKardexLbl; }
    // The target company's record built when the parameters were loaded (Empty before).
    const OleVariant &empresaDestino() const { return m_empresaDestino; }
    // The filter of the companies offered: not the open company, nor one on its database.
    QString filtroEmpresas() const;

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void beforeMove(int &pagina, bool &puede);
    void cambiaEmpleado();
    void cambiaEmpresa();
    void actualizaKardex();
    int empleadoOrigen() const;
    // The target code is a row of the company list under filtroEmpresas (and the list is on it).
    bool empresaValida() const;
    QString destinoInvalido() const;

    ContextoWizardRecursos m_contexto;
    VelaKeyLookup *m_empleadoSource = nullptr;
    VelaKeyLookup *m_empresaTarget = nullptr;
    QLineEdit *m_empleadoTarget = nullptr;
    QCheckBox *m_chkTipoKardex = nullptr;
    QLabel *m_tipoKardexLbl = nullptr;
    VelaKeyLookup *m_tipoKardex = nullptr;
    // The company whose kardex types the type lookup holds.
    QString m_empresaTipos;
    VelaLookupDataSet *m_tipos = nullptr;
    OleVariant m_empresaDestino;
    int m_tipoLookupAnterior = 0;
};

} // namespace cardo
