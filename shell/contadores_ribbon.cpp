/*
 * Keeps the ribbon's click counts as text entries and moves them to and from the settings store. A
 * click finds its item's entry through buscaEntrada and rewrites it one higher, while carga first
 * writes out the counts in memory and then reads the list anew. The methods take entries apart
 * with contadoresDivide, so text of another shape is passed over, not treated as a failure.
 */
#include "shell/contadores_ribbon.h"

#include "session/vela_client_registry.h"

#include <limits>

namespace cardo {

namespace {

// The entry's two numbers; false when it does not split at the colon into exactly two numbers.
bool contadoresDivide(const QString &entrada, int &index, int &cuenta)
{
    // "3:5" gives 3 and 5; "3:" and "1:2:3" both give false, the first because an empty part is no
    // number. The two outputs may have been written even when the result is false.
    const QStringList partes = entrada.split(u':');
    if (partes.size() != 2) {
        return false;
    }
    bool ok1 = false;
    bool ok2 = false;
    index = partes.at(0).toInt(&ok1);
    cuenta = partes.at(1).toInt(&ok2);
    return ok1 && ok2;
}

} // namespace

// Gives the position in the list, not the item's number; -1 means no entry. A linear search
// suffices to keep one entry per item, because click appends only after it fails.
int ContadoresRibbon::buscaEntrada(int index) const
{
    for (int i = 0; i < m_lista.size(); ++i) {
        int item = 0;
        int cuenta = 0;
        if (contadoresDivide(m_lista.at(i), item, cuenta) && item == index) {
            return i;
        }
    }
    return -1;
}

int ContadoresRibbon::cuenta(int index) const
{
    const int i = buscaEntrada(index);
    int item = 0;
    int valor = 0;
    return i >= 0 && contadoresDivide(m_lista.at(i), item, valor) ? valor : 0;
}

void ContadoresRibbon::click(int index)
{
    const int i = buscaEntrada(index);
    if (i < 0) {
        m_lista.append(QStringLiteral("%1:1").arg(index));
        return;
    }
    int item = 0;
    int valor = 0;
    // The result can be ignored: buscaEntrada has just split this same entry. With "3:5" in the
    // list, click(3) leaves "3:6" in the same position.
    contadoresDivide(m_lista.at(i), item, valor);
    // A count at the top of its range stays there instead of turning negative.
    m_lista[i] =
        QStringLiteral("%1:%2").arg(index).arg(valor < std::numeric_limits<int>::max() ? valor + 1 : valor);
}

void ContadoresRibbon::guarda(VelaClientRegistry &registro) const
{
    for (const QString &entrada : m_lista) {
        int index = 0;
        int valor = 0;
        if (contadoresDivide(entrada, index, valor)) {
            registro.setAccesosDirecto(index, valor);
        }
    }
}

void ContadoresRibbon::carga(VelaClientRegistry &registro, int numItems,
                             const std::function<bool(int index)> &usable)
{
    if (!m_lista.isEmpty()) {
        guarda(registro);
    }
    m_lista.clear();
    for (int index = 0; index < numItems; ++index) {
        const int valor = registro.getAccesoDirecto(index);
        // A stored 0 still makes an entry such as "4:0"; a negative value makes none. An empty
        // `usable` function accepts the item.
        if (valor >= 0 && (!usable || usable(index))) {
            m_lista.append(QStringLiteral("%1:%2").arg(index).arg(valor));
        }
    }
}

} // namespace cardo
