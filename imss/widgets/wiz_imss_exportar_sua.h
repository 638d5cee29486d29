#pragma once

#include "imss/widgets/wiz_imss.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cardo {

// The company settings the SUA export wizard shows or starts from.
struct GlobalesSua
{
    QString carpetaSua;                // the SUA program's folder
    bool borrarEnSua = false;          // delete in SUA before importing, by default
    bool faltasInjustificadas = false; // unjustified absences go with the movements
};

// "Exportar a SUA" (process 42): what to export for one employer registration and one month,
// into which files, and what to delete in the SUA database first. The files are named after the
// registration number; one holding a path separator or ".." is refused before anything starts.
class WizImssExportarSua final : public BaseCxWizardFiltro
{
    Q_OBJECT
public:
    WizImssExportarSua(DmIMSS &dm, ArrancaProcesoImss arranca, GlobalesSua globales,
                       QWidget *parent = nullptr);
    ~WizImssExportarSua() override;

    VelaNumero *year() const { return m_year; }
    VelaKeyCombo *month() const { return m_month; }
    VelaKeyLookup *patron() const { return m_patron; }
    QCheckBox *lEmpleados() const { return m_lEmpleados; }
    QCheckBox *lBorrarEmpleados() const { return m_lBorrarEmpleados; }
    QCheckBox *lMovimientos() const { return m_lMovimientos; }
    VelaKeyCombo *borrarMovimientos() const { return m_borrarMovimientos; }
    QLineEdit *archivoEmpleados() const { return m_archivoEmpleados; }
    QLineEdit *archivoDatosAfiliatorios() const { return m_archivoAfiliatorios; }
    QLineEdit *archivoMovimientos() const { return m_archivoMovimientos; }
    QLineEdit *archivoIncapacidad() const { return m_archivoIncapacidad; }
    QLineEdit *archivoInfonavit() const { return m_archivoInfonavit; }
    QLineEdit *ubicacionBaseDatos() const { return m_ubicacion; }
    bool esBimestral() const { return m_esBimestral; }
    const QString &registro() const { return m_registro; }

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool verificar() override { return false; }
    void cargaListaVerificacion() override {}
    bool ejecutarWizard() override;

private:
    struct ArchivoSua
    {
        QLineEdit *edit = nullptr;
        QLabel *etiqueta = nullptr;
        QPushButton *buscar = nullptr;
    };
    ArchivoSua agregaArchivo(QWidget *grupo, const char *nombre, const QString &etiqueta, int global, int y);
    void wizardBeforeMove(int &iNewPage, bool &canMove);
    bool revisaArchivo(QLineEdit *edit, const QString &tipo);
    void leePatron();
    void cambioMes();
    void habilita();
    void construyeNombres();

    DmIMSS &m_dm;
    ArrancaProcesoImss m_arranca;
    GlobalesSua m_globales;
    QString m_patronCodigo;
    QString m_registro;
    bool m_mostrado = false;
    bool m_esBimestral = false;

    VelaNumero *m_year;
    VelaKeyCombo *m_month;
    VelaKeyLookup *m_patron;
    QCheckBox *m_lEmpleados;
    ArchivoSua m_empleados;
    ArchivoSua m_afiliatorios;
    QLineEdit *m_archivoEmpleados;
    QLineEdit *m_archivoAfiliatorios;
    QCheckBox *m_lBorrarEmpleados;
    QCheckBox *m_lHomoclave;
    QCheckBox *m_lCuotaFija;
    QCheckBox *m_lMovimientos;
    ArchivoSua m_movimientos;
    ArchivoSua m_incapacidad;
    ArchivoSua m_infonavit;
    QLineEdit *m_archivoMovimientos;
    QLineEdit *m_archivoIncapacidad;
    QLineEdit *m_archivoInfonavit;
    QLabel *m_lblBorrarMovimientos;
    VelaKeyCombo *m_borrarMovimientos;
    QLabel *m_lblFaltas;
    QLineEdit *m_faltas;
    QCheckBox *m_lEnviarFaltas;
    QCheckBox *m_licencia140;
    QGroupBox *m_formato;
    VelaKeyCombo *m_versionSua;
    QCheckBox *m_lEnviarSusFinBim;
    QLineEdit *m_ubicacion;
};

} // namespace cardo
