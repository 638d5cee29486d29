#pragma once

#include "recursos/widgets/base_empleado.h"

#include <array>

class QLabel;

namespace cardo {

// "Área": the organisation levels in use (1 to 9, captioned with the company's level names), each
// code with its description. Changes go through the kardex choice: a plaza movement with plazas
// in use, an area movement otherwise.
class EmpArea final : public BaseEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 5;
    static constexpr int kAyuda = 10113;
    static constexpr int kNiveles = 9;

    explicit EmpArea(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EmpArea"); }

    QLabel *etiquetaNivel(int nivel) const { return m_etiquetas.at(std::size_t(nivel - 1)); }
    VelaTextBox *descripcionNivel(int nivel) const { return m_descripciones.at(std::size_t(nivel - 1)); }

protected:
    void conectaLookups() override;
    void modificar() override;
    void calculaTextos(const Field *campo) override;
    void showEvent(QShowEvent *event) override;

private:
    int nivelesVisibles() const;
    void muestraNiveles();

    std::array<QLabel *, kNiveles> m_etiquetas{};
    std::array<QWidget *, kNiveles> m_codigos{};
    std::array<VelaTextBox *, kNiveles> m_descripciones{};
};

} // namespace cardo
