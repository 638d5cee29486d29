#pragma once

#include "recursos/widgets/base_empleado.h"

#include <vector>

namespace cardo {

// "Datos Personales": civil status, birth place, nationality, passport, the address with its
// neighbourhood, city, state and municipality, telephone and e-mail, clinic, time of residence,
// transport, housing, who the employee lives with and the disability and indigenous data (these
// two hidden under global 212).
class EmpPersonal final : public BaseEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 10;
    static constexpr int kAyuda = 10121;
    static constexpr int kGlobalSinMascaras = 212;

    explicit EmpPersonal(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EmpPersonal"); }

protected:
    void conectaLookups() override;
    void modificar() override;
    void calculaTextos(const Field *campo) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Descripcion
    {
        const char *campo;
        const char *lookup;
        VelaTextBox *caja;
    };
    std::vector<Descripcion> m_descripciones;
    VelaTextBox *m_residencia;
    VelaTextBox *m_tipoDiscapacidad;
    std::vector<QWidget *> m_sinMascaras;
};

} // namespace cardo
