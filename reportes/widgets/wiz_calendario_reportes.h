#pragma once

#include "reportes/widgets/wiz_reportes_base_filtro.h"

#include <QList>
#include <QPair>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace cardo {

class DmSistema;
class VelaClientDataSet;

// What the sending wizards read beyond the system data module.
struct ServiciosCalendarioReportes
{
    // The reports of a company: number and name.
    std::function<QList<QPair<int, QString>>(const QString &empresa)> reportes;
    // The folder chooser on the folder typed; empty when cancelled.
    std::function<QString(const QString &inicial)> escogeDirectorio;
    std::function<bool(const QString &directorio)> existeDirectorio;
    // The session's year (the days of the month are tested in it).
    std::function<int()> year;
};

// "Crear envío programado": the whole scheduled sending of the row that the system data module
// works on (the administrator's list or the company's), stored through the module.
class WizSistCalendarioReportes final : public WizReportesBaseFiltro
{
    Q_OBJECT
public:
    static constexpr int kProceso = 207;
    WizSistCalendarioReportes(DmSistema &dm, ServiciosCalendarioReportes servicios,
                              QWidget *parent = nullptr);

    QLineEdit *nombre() const { return m_nombre; }
    QPlainTextEdit *descripcion() const { return m_descripcion; }
    QComboBox *empresa() const { return m_empresa; }
    QComboBox *reporte() const { return m_reporte; }
    QCheckBox *activa() const { return m_activa; }
    QRadioButton *listaEmpleados() const { return m_listaEmpleados; }
    QRadioButton *rolesUsuarios() const { return m_rolesUsuarios; }
    QComboBox *reporteLista() const { return m_reporteLista; }
    QGroupBox *guardarCopia() const { return m_guardarCopia; }
    QLineEdit *archivo() const { return m_archivo; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    VelaClientDataSet &tarea();
    void llenaReportes();
    void habilitaListaEmpleados();
    bool validaParametros();
    int codigoDe(const QComboBox *combo) const;

    DmSistema &m_dm;
    ServiciosCalendarioReportes m_servicios;
    QLineEdit *m_nombre;
    QPlainTextEdit *m_descripcion;
    QComboBox *m_empresa;
    QComboBox *m_reporte;
    QCheckBox *m_activa;
    QRadioButton *m_listaEmpleados;
    QRadioButton *m_rolesUsuarios;
    QComboBox *m_reporteLista;
    QGroupBox *m_guardarCopia;
    QLineEdit *m_archivo;
    QString m_empresaReportes;
};

// The sending of the report that the editor tells the system data module (codigoReporte,
// nombreReporte): a new one to which one user is subscribed, or the calendar of the sending
// folioCalendario when editarCalendario.
class WizSuscripcionReportes final : public WizReportesBaseFiltro
{
    Q_OBJECT
public:
    WizSuscripcionReportes(DmSistema &dm, ServiciosCalendarioReportes servicios, QWidget *parent = nullptr);
    QComboBox *usuario() const { return m_usuario; }

protected:
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    DmSistema &m_dm;
    QComboBox *m_usuario;
    QString m_nombreTarea;
};

// The openers: each wizard shown modally; the full wizard's row forgets what was not stored.
bool abreWizSistCalendarioReportes(DmSistema &dm, const ServiciosCalendarioReportes &servicios);
bool abreWizSuscripcionReportes(DmSistema &dm, const ServiciosCalendarioReportes &servicios);

} // namespace cardo
