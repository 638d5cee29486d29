#pragma once

#include "foundation/enumeraciones.h"
#include "foundation/listas_fijas.h"

#include <QComboBox>
#include <QStringList>

namespace cardo {

// A drop-down list whose entries come from a fixed list or from entries "key=description" given
// by code. The choice reads as a number (valor: the item's position plus offset), as a key text,
// as a key number or as its description. With a non-zero offset the entries of lista are read at
// valor - offset too, so that the items, the keys and the descriptions always belong together.
class VelaKeyCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit VelaKeyCombo(QWidget *parent = nullptr);

    const QStringList &lista() const { return m_lista; }
    // Ignored while a fixed list is set.
    virtual void setLista(const QStringList &lista);
    ListasFijas listaFija() const { return m_listaFija; }
    virtual void setListaFija(ListasFijas lista);
    // Kept for the forms; the control does not consult it.
    ListasVariables listaVariable() const { return m_listaVariable; }
    void setListaVariable(ListasVariables lista) { m_listaVariable = lista; }
    int offset() const { return m_offset; }
    void setOffset(int offset) { m_offset = offset; }
    // Delete or Backspace clears the choice.
    bool opcional() const { return m_opcional; }
    void setOpcional(bool opcional) { m_opcional = opcional; }
    // The blank texts of the fixed list are left out and the others get their codes as keys; the
    // fixed list is loaded again.
    bool esconderVacios() const { return m_esconderVacios; }
    void setEsconderVacios(bool esconder);
    // The session's payroll-type lists are "type=name" lines: their entries always have the type
    // as key, so that a choice reads and writes the type whatever its position.
    bool listaConLlaves() const { return m_esconderVacios || listaDeSesion(); }

    // Position + offset; offset - 1 when nothing is chosen. A value outside the items changes
    // nothing.
    int valor() const { return currentIndex() + m_offset; }
    void setValor(int valor);
    // Empty when nothing is chosen. A key that is not in lista changes nothing.
    QString llave() const;
    void setLlave(const QString &llave);
    int llaveEntero() const { return textoAEnteroCombo(llave()); }
    void setLlaveEntero(int llave) { setLlave(QString::number(llave)); }
    // The chosen entry's description; for a fixed list without keys, the chosen item's text.
    QString descripcion() const;

    // The key of the entry of lista that stands at valor; empty outside lista.
    QString getLlaves(int valor) const;
    // The description of the first entry with that key; empty for an empty key.
    QString getDescripciones(int valor) const;

signals:
    // The choice changed: by the user, by setValor or by clearing.
    void cambio();

protected:
    // Rebuilds the items from lista.
    virtual void listaCambio();
    // The choice changed (the data-bound combo also flags its field).
    virtual void notificaCambio();
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    static int textoAEnteroCombo(const QString &texto);
    bool listaDeSesion() const;
    void cargaListaFija();
    void agregaALista(const QString &entrada);

    QStringList m_lista;
    ListasFijas m_listaFija = ListasFijas::lfNinguna;
    ListasVariables m_listaVariable = ListasVariables::lvPuesto;
    int m_offset = 0;
    bool m_opcional = false;
    bool m_esconderVacios = false;
};

} // namespace cardo
