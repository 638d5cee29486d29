#include "foundation/ritmo.h"

#include "foundation/error.h"
#include "foundation/format_settings.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace cardo {

namespace {

QString ritErrorPatron()
{
    return QString::fromUtf8("Error en Patrón de Turno Rítmico");
}

// A quoted group: the text up to the closing quote, a doubled quote standing for one quote; an
// unclosed quote takes the rest of the text.
QString ritQuotedGroup(const QString &text, qsizetype &pos)
{
    QString group;
    ++pos;
    while (pos < text.size()) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('"')) {
            if (pos + 1 < text.size() && text.at(pos + 1) == QLatin1Char('"')) {
                group.append(c);
                pos += 2;
                continue;
            }
            ++pos;
            return group;
        }
        group.append(c);
        ++pos;
    }
    return group;
}

// The groups of a comma text: split at commas and at blanks and control characters, blanks next
// to a comma making no extra group, an empty group between two commas or after a final comma.
// A character with code 0 ends the text.
QStringList ritSplitGroups(const QString &source)
{
    const qsizetype nul = source.indexOf(QChar(u'\0'));
    const QString text = nul < 0 ? source : source.left(nul);
    const auto isBlank = [&text](qsizetype p) { return p < text.size() && text.at(p).unicode() <= 32; };
    QStringList groups;
    qsizetype pos = 0;
    while (isBlank(pos)) {
        ++pos;
    }
    while (pos < text.size()) {
        if (text.at(pos) == QLatin1Char('"')) {
            groups.append(ritQuotedGroup(text, pos));
        } else {
            const qsizetype start = pos;
            while (pos < text.size() && text.at(pos).unicode() > 32 && text.at(pos) != QLatin1Char(',')) {
                ++pos;
            }
            groups.append(text.mid(start, pos - start));
        }
        while (isBlank(pos)) {
            ++pos;
        }
        if (pos < text.size() && text.at(pos) == QLatin1Char(',')) {
            if (pos + 1 == text.size()) {
                groups.append(QString());
            }
            do {
                ++pos;
            } while (isBlank(pos));
        }
    }
    return groups;
}

Currency ritVacationValue(const QString &text)
{
    double value = 0;
    Currency result;
    if (!tryStrToFloat(text, value, FormatSettings::current()) || !Currency::tryFromDouble(value, result)) {
        return {};
    }
    return result;
}

} // namespace

Ritmo::Ritmo(QString codigo)
    : m_codigo(std::move(codigo))
{}

void Ritmo::limpiaLista()
{
    m_tramos.clear();
}

void Ritmo::setPatron(DateTime inicial, const QString &patron, const QString &horarioHabil,
                      const QString &horario2, const QString &horario3)
{
    m_inicio = inicial;
    limpiaLista();
    const qsizetype hash = patron.indexOf(QLatin1Char('#'));
    const bool conSabados = hash >= 0;
    const QStringList groups = ritSplitGroups(conSabados ? patron.mid(hash + 1) : patron);

    StatusAusencia kind = StatusAusencia::auHabil;
    qint64 total = 0;
    for (const QString &group : groups) {
        RitmoDia dia;
        dia.statusDia = kind;
        QString countText = group;
        QString vacationText;
        bool hasVacation = false;
        const qsizetype colon = group.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            countText = group.left(colon);
            const QString rest = group.mid(colon + 1);
            const qsizetype percent = rest.indexOf(QLatin1Char('%'));
            dia.horario = percent >= 0 ? rest.left(percent) : rest;
            if (percent >= 0) {
                hasVacation = true;
                vacationText = rest.mid(percent + 1);
            }
        } else {
            const qsizetype percent = group.indexOf(QLatin1Char('%'));
            if (percent >= 0) {
                countText = group.left(percent);
                hasVacation = true;
                vacationText = group.mid(percent + 1);
            }
            switch (kind) {
            case StatusAusencia::auHabil:
                dia.horario = horarioHabil;
                break;
            case StatusAusencia::auSabado:
                dia.horario = horario2;
                break;
            case StatusAusencia::auDescanso:
                dia.horario = conSabados ? horario3 : horario2;
                break;
            }
        }
        if (hasVacation) {
            dia.diaVacacion = ritVacationValue(vacationText);
        }

        const int count = textoAEntero(countText);
        if (count >= 1 && count <= kMaxDiasGrupo) {
            total += count;
            m_tramos.push_back(Tramo{total, std::move(dia)});
        }

        switch (kind) {
        case StatusAusencia::auHabil:
            kind = conSabados ? StatusAusencia::auSabado : StatusAusencia::auDescanso;
            break;
        case StatusAusencia::auSabado:
            kind = StatusAusencia::auDescanso;
            break;
        case StatusAusencia::auDescanso:
            kind = StatusAusencia::auHabil;
            break;
        }
    }
    if (m_tramos.empty()) {
        throw ValidationError(ritErrorPatron());
    }
}

const RitmoDia &Ritmo::dia(qint64 indice) const
{
    if (m_tramos.empty()) {
        throw ValidationError(ritErrorPatron());
    }
    const qint64 i = indice < 0 ? 0 : indice % diasCiclo();
    const auto it = std::upper_bound(m_tramos.begin(), m_tramos.end(), i,
                                     [](qint64 value, const Tramo &tramo) { return value < tramo.fin; });
    return it->dia;
}

StatusHorario Ritmo::getStatusHorario(DateTime fecha) const
{
    if (m_tramos.empty()) {
        throw ValidationError(ritErrorPatron());
    }
    // Whole days from the start, fractions cut off; a date before the start, or one that is not a
    // finite number, is day 0. The remainder is taken on the double, where it is exact, so that
    // no date can overflow the integer.
    const double days = std::trunc(fecha - m_inicio);
    const qint64 i = days > 0 && std::isfinite(days) ? qint64(std::fmod(days, double(diasCiclo()))) : 0;
    const RitmoDia &d = dia(i);
    return StatusHorario{d.horario, d.statusDia, d.diaVacacion};
}

} // namespace cardo
