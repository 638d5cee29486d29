#pragma once

#include "foundation/date_time.h"
#include "ui/core/vela_dlg_modal.h"

#include <QString>

#include <optional>

class QLabel;
class QRadioButton;

namespace cardo {

// The question of a new disability that overlaps an existing one: which of the two to adjust.
// It opens with the existing one chosen.
class EscogeAjustar final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit EscogeAjustar(QWidget *parent = nullptr);

    void prepara(const QString &caption, const QString &mensaje, DateTime existente, DateTime nueva);
    QLabel *mensaje() const { return m_mensaje; }
    QRadioButton *ajustar() const { return m_ajustar; }
    QRadioButton *ajustarNueva() const { return m_ajustarNueva; }

private:
    QLabel *m_mensaje;
    QRadioButton *m_ajustar;
    QRadioButton *m_ajustarNueva;
};

// Asks which disability to adjust: true for the new one, false for the existing one, nothing when
// the user cancelled. The dialog lives only for the question.
std::optional<bool> escogeAjustarIncapacidad(const QString &caption, const QString &mensaje, int ayuda,
                                             DateTime existente, DateTime nueva);

} // namespace cardo
