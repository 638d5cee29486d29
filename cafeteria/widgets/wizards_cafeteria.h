#pragma once

#include "process/widgets/wiz_nom_basico.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace cardo {

class VelaFecha;
class VelaHora;

// "Registro Grupal de Comidas" (process 86): one meal for a group of employees (the filter page and
// its verification list choose them), or the meal punches of a file, which the server reads line by
// line. The wizard chooses its next page: a file goes straight to the last page.
class WizEmpComidasGrupales final : public WizNomBasico
{
    Q_OBJECT
public:
    static constexpr int kProceso = 86;
    static constexpr int kAyuda = 11623;
    // The cafeteria stations, for the station list.
    WizEmpComidasGrupales(const ContextoWizardNomina &contexto, QStringList estaciones,
                          QWidget *parent = nullptr);
    QRadioButton *manual() const { return m_manual; }
    QRadioButton *importar() const { return m_importar; }
    VelaFecha *fecha() const { return m_fecha; }
    VelaHora *hora() const { return m_hora; }
    QComboBox *tipo() const { return m_tipo; }
    QSpinBox *cantidad() const { return m_cantidad; }
    QComboBox *estacion() const { return m_estacion; }
    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *buscarArchivo() const { return m_buscar; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    void eligeModo();

    QRadioButton *m_manual;
    QRadioButton *m_importar;
    VelaFecha *m_fecha;
    VelaHora *m_hora;
    QComboBox *m_tipo;
    QSpinBox *m_cantidad;
    QComboBox *m_estacion;
    QLineEdit *m_archivo;
    QPushButton *m_buscar;
    QStringList m_estaciones;
};

// "Corregir Fechas Globales de Cafetería" (process 87): moves the meals and invitations, or only
// one of them, of one date to another. The employee filter page is left out when only the
// invitations are corrected; the server applies the filters.
class WizEmpCorregirFechasCafe final : public WizNomBasico
{
    Q_OBJECT
public:
    static constexpr int kProceso = 87;
    static constexpr int kAyuda = 11624;
    explicit WizEmpCorregirFechasCafe(const ContextoWizardNomina &contexto, QWidget *parent = nullptr);
    VelaFecha *actual() const { return m_actual; }
    VelaFecha *nueva() const { return m_nueva; }
    QRadioButton *opcion(int corregir) const { return m_opciones.at(corregir); }
    int corregir() const;

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    VelaFecha *m_actual;
    VelaFecha *m_nueva;
    std::vector<QRadioButton *> m_opciones;
};

} // namespace cardo
