#pragma once

#include "recursos/widgets/edicion_empleado.h"

class QLabel;
class QLineEdit;
class QTabWidget;

namespace cardo {

class CheckTabla;
class VelaDBKeyCombo;
class VelaDBKeyLookup;
class VelaLookupDataSet;

// Keeps a lookup of municipalities to those of one state: an exact comparison of the state's
// code with each row's TB_ENTIDAD, whatever characters the code holds; an empty code shows all.
void filtraMunicipios(VelaLookupDataSet &municipios, const QString &estado);

// "Datos Personales": the general data (birth place, nationality, civil status, housing, time of
// residence as years and months, disability), the address and the contact of the employee.
class EditEmpPersonal final : public EdicionEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 10;
    static constexpr int kAyuda = 10121;
    static constexpr int kGlobalSinMascaras = 212;

    explicit EditEmpPersonal(DmRecursos &dm, QWidget *parent = nullptr);

    QTabWidget *paginas() const { return m_paginas; }
    QLineEdit *anios() const { return m_anios; }
    QLineEdit *meses() const { return m_meses; }
    CheckTabla *discapacidad() const { return m_discapa; }
    VelaDBKeyCombo *tipoDiscapacidad() const { return m_tdiscap; }
    VelaDBKeyLookup *estado() const { return m_estado; }
    VelaDBKeyLookup *municipio() const { return m_municip; }

protected:
    void conectaDatos() override;
    void desconectaDatos() override;
    void cancelarCambios() override;
    void showEvent(QShowEvent *event) override;
    void calculaTextos(const Field *campo) override;

private:
    void leeResidencia();
    void aniosSalio();
    void mesesSalio();
    void escribeResidencia();
    void habilitaDiscapacidad();
    void estadoValido();

    QTabWidget *m_paginas;
    QLineEdit *m_anios;
    QLineEdit *m_meses;
    int m_aniosLeidos = 0;
    int m_mesesLeidos = 0;
    CheckTabla *m_discapa;
    CheckTabla *m_indige;
    QLabel *m_tdiscapLbl;
    VelaDBKeyCombo *m_tdiscap;
    VelaDBKeyLookup *m_estado;
    VelaDBKeyLookup *m_municip;
};

void abreEditEmpPersonal(DmRecursos &dm);

} // namespace cardo
