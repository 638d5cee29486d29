#pragma once

#include "recursos/widgets/base_empleado.h"

namespace cardo {

// "Experiencia": the schooling (grade, current studies, school and its kind, degree and its
// supporting document) and the skills (languages, machines, experience) of the employee.
class EmpExperiencia final : public BaseEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 13;
    static constexpr int kAyuda = 10124;

    explicit EmpExperiencia(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EmpExperiencia"); }

protected:
    void conectaLookups() override;
    void modificar() override;
    void calculaTextos(const Field *campo) override;

private:
    VelaTextBox *m_estudio;
    VelaTextBox *m_tipoEscuela;
    VelaTextBox *m_titulo;
};

} // namespace cardo
