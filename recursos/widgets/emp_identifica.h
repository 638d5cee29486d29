#pragma once

#include "recursos/widgets/base_empleado.h"
#include "session/datos_sesion.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace cardo {

// Whether the identification page shows the termination data of the employee: always for one who
// is not active; with the company's "status on the day" option, for a terminated employee only when
// the default date is after the termination date, and for an active one with a termination date
// whose hire date is after the default date (a re-hire that has not started).
bool muestraDatosBaja(const InfoEmpleado &info, DateTime fechaDefault, bool statusAlDia);

// "Identificación": the names, birth date with the age, sex, tax, social-security and population
// numbers, clinic, applicant number, state of birth and, for a terminated employee, the
// termination. The photo is fetched only while "Mostrar Foto" is down.
class EmpIdentifica final : public BaseEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 3;
    static constexpr int kAyuda = 10111;
    static constexpr int kGlobalStatusAlDia = 190;
    static constexpr int kGlobalEmpresaSeleccion = 179;
    static constexpr int kGlobalSinMascaras = 212;

    explicit EmpIdentifica(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EmpIdentifica"); }

    QGroupBox *grupoBaja() const { return m_gbBaja; }
    QPushButton *fotoSwitch() const { return m_fotoSwitch; }
    QLabel *foto() const { return m_foto; }

protected:
    void conectaLookups() override;
    void conectaDatos() override;
    void refrescaDatos() override;
    void modificar() override;
    void calculaTextos(const Field *campo) override;
    void showEvent(QShowEvent *event) override;

private:
    void fotoSwitchClick();
    void refrescaFoto();
    void cargaFoto();
    void etiquetasPais();

    QGroupBox *m_gbBaja;
    VelaTextBox *m_edad;
    VelaTextBox *m_sexo;
    VelaTextBox *m_entidad;
    VelaTextBox *m_motivoBaja;
    VelaTextBox *m_nomina;
    QLabel *m_sexoLbl;
    QLabel *m_rfcLbl;
    QLabel *m_segSocLbl;
    QLabel *m_curpLbl;
    QLabel *m_candidaLbl;
    VelaDBTextBox *m_curp;
    VelaDBTextBox *m_candida;
    QPushButton *m_fotoSwitch;
    QLabel *m_foto;
};

} // namespace cardo
