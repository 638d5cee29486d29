#pragma once

#include "foundation/listas_fijas.h"

#include <QComboBox>
#include <QStringList>

#include <functional>

namespace cardo {

// The combo box with which the user sets an active value: it shows descriptions while giving a
// key or an index, can be filled from a numbered fixed list, has a typed or chosen value
// validated by onLookUp before it counts, and, when editable, keeps the accepted values as a
// most-recent-first history in its drop-down.
class StateComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit StateComboBox(QWidget *parent = nullptr);

    ListasFijas listaFija() const { return m_listaFija; }
    void setListaFija(ListasFijas lista);
    bool esconderVacios = false;
    bool llaveNumerica = true;
    int maxItems = 10;
    int offset = 0;
    // Validates and applies a value; clearing ok rejects it.
    std::function<void(bool &ok)> onLookUp;
    std::function<void()> onReload;

    // Lines "key=description"; the items are its descriptions. Ignored while a fixed list is set.
    const QStringList &lista() const { return m_lista; }
    void setLista(const QStringList &lista);
    QString llave() const;
    void setLlave(const QString &llave);
    QString descripcion() const;
    // The key and description of item i (the line i - offset of the list); an item without a line
    // raises the list's index error.
    QString llaves(int index) const;
    QString descripciones(int index) const;
    int indice() const { return currentIndex() + offset; }
    void setIndice(int indice);
    int valorEntero() const;
    void setValorEntero(int valor);
    // Sets the value and validates it, leaving the history alone.
    bool asignaValorEntero(int valor);

    void recarga();
    void cargaListaFija();
    // Rebuilds the items from the list.
    void llenaItems();
    // The validation of the current value: true when it has one and onLookUp accepts it.
    bool valida();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void validaPendiente();
    void vigilaEscritura();
    void agregaHistoria();
    const QString &linea(int index) const;

    ListasFijas m_listaFija = ListasFijas::lfNinguna;
    QStringList m_lista;
    bool m_changed = false;
    bool m_clickChange = false;
    QObject *m_editVigilado = nullptr; // the line edit whose typing is followed
};

} // namespace cardo
