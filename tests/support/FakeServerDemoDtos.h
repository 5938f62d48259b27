#pragma once

#include <QByteArray>
#include <QHash>

class TFakeServer;

// The generic object resource of the demo server ("/dtos/..."): downtime
// reasons, job types and job resources (with their job types and shifts as
// nested lists), listed by the query parameters, navigated, inserted, updated
// and deleted. AJobResourcePictures: PNG files by job resource.
void AddDemoDtoAnswers(TFakeServer& AServer, const QHash<int, QByteArray>& AJobResourcePictures);
