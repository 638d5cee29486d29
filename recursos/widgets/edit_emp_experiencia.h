#pragma once

#include "recursos/widgets/edicion_empleado.h"

class QLabel;

namespace cardo {

class CheckTabla;
class VelaDBEdit;
class VelaDBKeyCombo;
class VelaDBKeyLookup;

// "Experiencia": the schooling and the skills of the employee. The career and schedule are
// captured only while the employee studies, the language only while one is spoken; OK clears
// them otherwise, whatever their edits still show.
class EditEmpExperiencia final : public EdicionEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 13;
    static constexpr int kAyuda = 10124;

    explicit EditEmpExperiencia(DmRecursos &dm, QWidget *parent = nullptr);

    CheckTabla *estHoy() const { return m_estHoy; }
    VelaDBEdit *estHor() const { return m_estHor; }
    CheckTabla *habla() const { return m_habla; }
    VelaDBEdit *idioma() const { return m_idioma; }

protected:
    void conectaDatos() override;
    bool antesDeGrabar() override;
    void calculaTextos(const Field *campo) override;

private:
    void habilita();

    VelaDBKeyLookup *m_estudio;
    CheckTabla *m_estHoy;
    VelaDBEdit *m_estHor;
    QLabel *m_estHorLbl;
    CheckTabla *m_habla;
    VelaDBEdit *m_idioma;
    QLabel *m_idiomaLbl;
};

void abreEditEmpExperiencia(DmRecursos &dm);

} // namespace cardo
