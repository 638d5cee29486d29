#pragma once

#include "settings/widgets/base_global.h"

#include <array>

class QLineEdit;
class QListWidget;

namespace cardo {

// Which kinds of changes the server writes to the change log. The choice is one text setting:
// class n (1 to 195) is bit (n - 1) mod 8 of byte (n - 1) div 8, each byte two upper-case
// hexadecimal digits, the unused bits of the last byte set, then "FF".
class GlobalBitacora final : public BaseGlobal
{
    Q_OBJECT
public:
    static constexpr int kNumClases = 195;

    GlobalBitacora(DmBaseGlobal &global, TieneDerecho tieneDerecho, QWidget *parent = nullptr);

    // The checked classes encoded; an error when none is checked.
    QString textValue() const;
    // Checks the classes the text holds; an empty text checks none. A pair that is not
    // hexadecimal raises a conversion error.
    void setTextValue(const QString &texto);
    bool clase(int numero) const;
    void setClase(int numero, bool marcada);

    void prendeTodos();
    void apagaTodos();
    void invierte();

protected:
    void cargar() override;
    void descargar() override;

private:
    QListWidget *m_lista;
    QLineEdit *m_texto;
};

} // namespace cardo
