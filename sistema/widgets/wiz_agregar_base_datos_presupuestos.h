#pragma once

#include "sistema/widgets/wiz_agregar_base_datos.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QSpinBox;

namespace cardo {

// What the budget wizard reads of the session: the default year and whether some period type of
// the monthly classification has a description.
struct ContextoPresupuestos
{
    std::function<int()> yearDefault;
    std::function<bool()> hayNominaMensual;
};

// The wizard of a payroll budget database (type 5): a new database with the company structure
// that receives the budget preparation, its catalogues and the employees of a registered company
// database for a budget year, optimised, shrunk and registered; or an existing database of the
// company structure, registered.
class WizAgregarBaseDatosPresupuestos final : public WizBasicoAgregarBaseDatos
{
    Q_OBJECT
public:
    WizAgregarBaseDatosPresupuestos(DmSistema &dm, ContextoPresupuestos contexto, QWidget *parent = nullptr);

    QComboBox *cbBasesDatosBase() const { return m_cbBasesDatosBase; }
    QSpinBox *txtAnio() const { return m_txtAnio; }
    QCheckBox *chbEspeciales() const { return m_chbEspeciales; }
    QDateEdit *fecAlta() const { return m_fecAlta; }
    QDateEdit *fecBaja() const { return m_fecBaja; }
    QCheckBox *chbNominaMensual() const { return m_chbNominaMensual; }
    QString paramTamanioDB() const { return m_paramTamanioDB; }
    QString paramLog() const { return m_paramLog; }
    // A size as the server gives it in MB: GB above 1024.
    static QString muestraTamanio(const QString &megas);

protected:
    void showEvent(QShowEvent *event) override;
    bool revisaPagina(QWidget *pagina) override;
    void entraPagina(QWidget *pagina) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    bool revisaParametros();
    QWidget *pagina(const char *nombre, const QString &titulo, const QString &descripcion);

    ContextoPresupuestos m_contexto;
    QWidget *m_baseAnio = nullptr;
    QWidget *m_fechaAlta = nullptr;
    QWidget *m_fechaBaja = nullptr;
    QWidget *m_nominaMensual = nullptr;
    QWidget *m_confNomina = nullptr;
    QComboBox *m_cbBasesDatosBase = nullptr;
    QSpinBox *m_txtAnio = nullptr;
    QCheckBox *m_chbEspeciales = nullptr;
    QDateEdit *m_fecAlta = nullptr;
    QDateEdit *m_fecBaja = nullptr;
    QCheckBox *m_chbNominaMensual = nullptr;
    QCheckBox *m_chbConfNomina = nullptr;
    QString m_paramTamanioDB;
    QString m_paramLog;
};

} // namespace cardo
