#pragma once

#include "recorders.h"

#include <QStringList>

#include <memory>

/// A place that a file dialog may start in.
class ZBaseRecord
{
public:
    using Fields = ZBaseRecorder::Fields;

    virtual ~ZBaseRecord() = default;

    void setRecorder(std::unique_ptr<ZBaseRecorder> recorder) { m_recorder = std::move(recorder); }
    bool equals(const ZBaseRecord *other) const;

    virtual QString typeName() const = 0;
    /// The stored form: the type's name and the place, joined by "|", in Base64.
    QString toString() const;
    /// Takes a new place and saves it.
    virtual bool update(const Fields &fields) = 0;
    /// Takes a stored place.
    virtual bool fromMap(const Fields &) { return false; }
    virtual bool isSameAsPrevious() const { return false; }
    virtual bool isAtOriginalLocation() const { return false; }

    bool save() { return m_recorder && m_recorder->write(toString()); }
    bool saveMap(const Fields &fields) { return m_recorder && m_recorder->writeMap(fields); }

protected:
    virtual QStringList place() const { return {}; }

private:
    std::unique_ptr<ZBaseRecorder> m_recorder;
};

class ZLocalRecord : public ZBaseRecord
{
public:
    static constexpr char TypeName[] = "localRecord";

    QString typeName() const override { return TypeName; }
    bool update(const Fields &fields) override;
    bool fromMap(const Fields &fields) override;
    bool isSameAsPrevious() const override { return m_sameAsPrevious; }
    bool isAtOriginalLocation() const override;

protected:
    QStringList place() const override { return {m_folder}; }

private:
    QString m_folder;
    QString m_originalFolder;
    bool m_sameAsPrevious = false;
};

class ZCloudRecord : public ZBaseRecord
{
public:
    static constexpr char TypeName[] = "cloudRecord";

    QString typeName() const override { return TypeName; }
    bool update(const Fields &fields) override { return fromMap(fields) && save(); }
    bool fromMap(const Fields &fields) override;
    bool isSameAsPrevious() const override { return m_sameAsPrevious; }
    bool isAtOriginalLocation() const override;

protected:
    QStringList place() const override;

private:
    QString m_folderName;
    /// Identifiers joined by backslashes.
    QString m_pathId;
    QString m_originalPathId;
    QString m_driveFolder;
    bool m_sameAsPrevious = false;
};

/// The mark of a document that has no place yet.
class ZEmptyRecord : public ZBaseRecord
{
public:
    static constexpr char TypeName[] = "emptyRecord";

    QString typeName() const override { return TypeName; }
    bool update(const Fields &) override { return save(); }
};
