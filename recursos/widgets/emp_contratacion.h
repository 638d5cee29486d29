#pragma once

#include "recursos/widgets/base_empleado.h"

#include <functional>
#include <vector>

class QPushButton;

namespace cardo {

// "Contratación": hire date, contract with its dates, position, classification, shift with its
// calendar, seniority, employer registration, plaza and payroll type, each code with its
// description. Changes go through the kardex: the choice of the movement, then the correction of
// the last one or a new one.
class EmpContratacion final : public BaseEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 4;
    static constexpr int kAyuda = 10112;

    explicit EmpContratacion(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EmpContratacion"); }

    QPushButton *mostrarCalendario() const { return m_calendario; }
    VelaTextBox *antiguedad() const { return m_antiguedad; }

protected:
    void conectaLookups() override;
    void conectaDatos() override;
    void modificar() override;
    void calculaTextos(const Field *campo) override;

private:
    struct Descripcion
    {
        const char *campo;
        VelaTextBox *caja;
        std::function<VelaLookupDataSet *()> lookup;
    };
    void renglonCodigo(QFormLayout *forma, const char *etiqueta, const char *campo,
                       std::function<VelaLookupDataSet *()> lookup);

    std::vector<Descripcion> m_descripciones;
    VelaTextBox *m_antiguedad;
    QPushButton *m_calendario;
};

} // namespace cardo
