#pragma once

// Files attached to records, the body that uploads one, and the release notes
// of the program.

#include "framework/Nx.Model.Members.h"
#include "framework/Nx.Model.h"
#include "framework/Nx.Types.h"

#include <QByteArray>
#include <QString>

// A stored file: its name without extension, the extension without its dot,
// its size and the MD5 digest of its bytes as text.
class TAttachmentDto : public TMainDto
{
    Q_OBJECT
    Q_PROPERTY(QString ParentSlug READ ParentSlug WRITE SetParentSlug)
    Q_PROPERTY(TDateTime CreatedAt READ CreatedAt WRITE SetCreatedAt)
    Q_PROPERTY(QString FileNameWithoutExt READ FileNameWithoutExt WRITE SetFileNameWithoutExt)
    Q_PROPERTY(QString FileExtWithoutDot READ FileExtWithoutDot WRITE SetFileExtWithoutDot)
    Q_PROPERTY(QString FileDescription READ FileDescription WRITE SetFileDescription)
    Q_PROPERTY(int FileSizeInBytes READ FileSizeInBytes WRITE SetFileSizeInBytes)
    Q_PROPERTY(QString FileMd5 READ FileMd5 WRITE SetFileMd5)
public:
    Q_INVOKABLE TAttachmentDto() = default;

    NX_MEMBER(QString, ParentSlug);
    NX_MEMBER(TDateTime, CreatedAt);
    NX_MEMBER(QString, FileNameWithoutExt);
    NX_MEMBER(QString, FileExtWithoutDot);
    NX_MEMBER(QString, FileDescription);
    NX_MEMBER(int, FileSizeInBytes);
    NX_MEMBER(QString, FileMd5);
};

// A new file for the record ParentSlug: its name with extension and its bytes.
class TAttachmentUploadDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(QString ParentSlug READ ParentSlug WRITE SetParentSlug)
    Q_PROPERTY(QString FileNameWithExt READ FileNameWithExt WRITE SetFileNameWithExt)
    Q_PROPERTY(QString FileDescription READ FileDescription WRITE SetFileDescription)
    Q_PROPERTY(QByteArray FileContent READ FileContent WRITE SetFileContent)
public:
    Q_INVOKABLE TAttachmentUploadDto() = default;

    NX_MEMBER(QString, ParentSlug);
    NX_MEMBER(QString, FileNameWithExt);
    NX_MEMBER(QString, FileDescription);
    NX_MEMBER(QByteArray, FileContent);
};

// One note of a release; its Id is text, not a number.
class TReleaseItemDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(QString Id READ Id WRITE SetId)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
public:
    Q_INVOKABLE TReleaseItemDto() = default;

    NX_MEMBER(QString, Id);
    NX_MEMBER(QString, Description);
};

class TReleaseDto : public TDto
{
    Q_OBJECT
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(TDate Date READ Date WRITE SetDate)
    Q_PROPERTY(TObjectListBase* Items READ Items)
public:
    Q_INVOKABLE TReleaseDto() = default;

    NX_MEMBER(QString, Version);
    NX_MEMBER(TDate, Date);
    NX_LIST_MEMBER(TReleaseItemDto, Items);
};
