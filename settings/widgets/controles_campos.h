#pragma once

#include "ui/data/field_data_link.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace cardo {

class DataSource;
class Field;

// The data-aware controls of the additional employee fields that the common kit has no control
// for: a text of several lines with a length limit, and a choice among fixed texts as a drop-down
// list or as a list box. Each writes its text to the field before the post; a change puts the
// record in edit mode first, and a record that refuses it gets its value shown again. The link
// leaves its data source with the control, without showing anything more.

class CampoDBMemo final : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CampoDBMemo(QWidget *parent = nullptr);
    ~CampoDBMemo() override;
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }
    // At most this many characters; 0: no limit.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void muestraCampo();
    void escribeCampo();
    void recorta();

    FieldDataLink m_link;
    int m_maxLength = 0;
    bool m_mostrando = false;
};

// A flag: checked is "S", unchecked "N" (a null value shows unchecked). Read-only, it only shows.
class CampoDBCheck final : public QCheckBox
{
    Q_OBJECT
public:
    explicit CampoDBCheck(QWidget *parent = nullptr);
    ~CampoDBCheck() override;
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }
    void setReadOnlyBound(bool readOnly);

private:
    void muestraCampo();
    void escribeCampo();

    FieldDataLink m_link;
};

class CampoDBCombo final : public QComboBox
{
    Q_OBJECT
public:
    explicit CampoDBCombo(QWidget *parent = nullptr);
    ~CampoDBCombo() override;
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }

private:
    void muestraCampo();
    void escribeCampo();

    FieldDataLink m_link;
};

class CampoDBListBox final : public QListWidget
{
    Q_OBJECT
public:
    explicit CampoDBListBox(QWidget *parent = nullptr);
    ~CampoDBListBox() override;
    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    Field *field() const { return m_link.field(); }
    // The text of the chosen item; empty when none.
    QString valor() const;

private:
    void muestraCampo();
    void escribeCampo();

    FieldDataLink m_link;
};

} // namespace cardo
