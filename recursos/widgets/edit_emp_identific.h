#pragma once

#include "recursos/widgets/edicion_empleado.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace cardo {

class VelaDBEdit;
class VelaDBFecha;
class VelaDBKeyLookup;
class VelaDBNumero;
class VelaTextBox;

// "Identificación del Empleado": names, sex, birth date with the age, state of birth, RFC, social
// security and CURP with their calculations, and the applicant number. With the company's RFC
// check on, OK checks the RFC with the stamping service before the save.
class EditEmpIdentific final : public EdicionEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 3;
    static constexpr int kAyuda = 10111;
    static constexpr int kGlobalValidaRfc = 342;

    explicit EditEmpIdentific(DmRecursos &dm, QWidget *parent = nullptr);

    VelaDBEdit *apePat() const { return m_apePat; }
    QComboBox *sexo() const { return m_sexo; }
    VelaDBFecha *fecNac() const { return m_fecNac; }
    VelaTextBox *edad() const { return m_edad; }
    VelaDBEdit *rfc() const { return m_rfc; }
    VelaDBEdit *curp() const { return m_curp; }
    QLabel *validandoRfc() const { return m_validando; }

protected:
    void conectaDatos() override;
    void cancelarCambios() override;
    void showEvent(QShowEvent *event) override;
    // The RFC check before the save; false keeps the dialog as it is.
    bool antesDeGrabar() override;
    void calculaTextos(const Field *campo) override;

private:
    void muestraSexo();
    void sexoCambio(int indice);
    void revisaEdad();

    VelaDBEdit *m_apePat;
    QComboBox *m_sexo;
    QLabel *m_sexoLbl;
    VelaDBFecha *m_fecNac;
    VelaTextBox *m_edad;
    VelaDBKeyLookup *m_entNac;
    VelaDBEdit *m_rfc;
    QLabel *m_rfcLbl;
    VelaDBEdit *m_segSoc;
    QLabel *m_segSocLbl;
    VelaDBEdit *m_curp;
    QLabel *m_curpLbl;
    QPushButton *m_calculaCurp;
    VelaDBNumero *m_candida;
    QLabel *m_candidaLbl;
    QLabel *m_validando;
    bool m_mostrandoSexo = false;
};

// Opens the dialog on the active employee's record.
void abreEditEmpIdentific(DmRecursos &dm);

} // namespace cardo
