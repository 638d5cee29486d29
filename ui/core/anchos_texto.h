#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

namespace cardo {

// The widths of texts that come back (a grid's column captions at every showing, its footer's
// texts after every read), each measured once for the font it is asked for: a change of font drops
// them all, and a full list starts again. With negrita, a text is measured in the font made bold.
class AnchosTexto final
{
public:
    explicit AnchosTexto(bool negrita = false)
        : m_negrita(negrita)
    {}

    int ancho(const QFont &fuente, const QString &texto)
    {
        if (fuente != m_fuente) {
            m_fuente = fuente;
            m_anchos.clear();
        }
        if (const auto medido = m_anchos.constFind(texto); medido != m_anchos.cend()) {
            return *medido;
        }
        if (m_anchos.size() >= kGuardados) {
            m_anchos.clear();
        }
        QFont medida = m_fuente;
        if (m_negrita) {
            medida.setBold(true);
        }
        const int ancho = QFontMetrics(medida).horizontalAdvance(texto);
        m_anchos.insert(texto, ancho);
        return ancho;
    }

private:
    static constexpr qsizetype kGuardados = 256;
    bool m_negrita;
    QFont m_fuente;
    QHash<QString, int> m_anchos;
};

} // namespace cardo
