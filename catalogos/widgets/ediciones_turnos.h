#pragma once

#include "ui/tablas/edita_tabla.h"

#include <QPointer>

class QButtonGroup;
class QComboBox;
class QLabel;
class QRadioButton;

namespace cardo {

class DmCatalogos;
class VelaDBEdit;
class VelaDBNumero;
class VelaDBKeyCombo;
class VelaDBFecha;
class VelaFecha;
class VelaLookupDataSet;

// The edit dialog of a daily schedule on the catalogue kit: pages "Generales", "Comidas" and
// "Confidencialidad" (levels in HO_NIVEL0). The meal check boxes enable what depends on them,
// the kind enables the check of the previous day's exit, and the working-day kind (HO_TIP_JT:
// none, 8, 7.5 or 7 hours) is chosen in a combo of its own.
ConfigEdicionTabla configEdicionHorarios(VelaLookupDataSet &horarios, FuenteConfidencialidad fuente);

// The dialog of the schedules ("cdsHorarios") or the holidays ("cdsFestTurno"); nullptr for
// another data set.
QDialog *creaEdicionTurnos(DmCatalogos &dm, const QString &dataSet);
// Makes the shifts' calendar open on the month calendar, and gives the schedules' dialog the
// company's confidentiality levels.
void instalaEdicionTurnos(DmCatalogos &dm, FuenteConfidencialidad fuente = {});

// The edit dialog of a holiday of one shift or of every shift (the module's holiday list): a
// holiday or an exchange of date, its month and day, valid every year or in one year only (then
// chosen as a date of the active year). A holiday of every year on 29 February taken to one
// year that is not a leap year shows an empty date.
class EditFestTurno final : public BaseEdicion
{
    Q_OBJECT
public:
    static constexpr int kDerechoTurno = 150;
    static constexpr int kDerechoGeneral = 149;
    static constexpr int kAyudaTurno = 391000;
    static constexpr int kAyudaGeneral = 60632;

    explicit EditFestTurno(DmCatalogos &dm, QWidget *parent = nullptr);
    ~EditFestTurno() override;

    int helpContext() const;
    QRadioButton *vigencia(int opcion) const;
    VelaFecha *zFecha() const { return m_zFecha; }

    void accept() override;

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;

private:
    bool general() const;
    int rgVigencia() const;
    void setRgVigencia(int opcion);
    void habilita(bool e);
    void alCambiarTipo();
    void alClickVigencia();
    void alCambiarFecha();
    void fechaDesdeRegistro();
    void escribeFecha();
    bool editaRegistro();

    DmCatalogos &m_dm;
    VelaLookupDataSet &m_festivos;
    VelaLookupDataSet &m_turnosDs;
    bool m_conectando = false;
    QButtonGroup *m_tipo;
    QButtonGroup *m_vigencia;
    VelaDBKeyCombo *m_mes;
    VelaDBNumero *m_dia;
    VelaDBFecha *m_cambio;
    VelaFecha *m_zFecha;
    QLabel *m_turnoLbl;
    QLabel *m_zTurno;
    std::vector<std::pair<QWidget *, QLabel *>> m_controles;
};

} // namespace cardo
