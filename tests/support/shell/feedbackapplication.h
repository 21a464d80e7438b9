#pragma once

#include "dozovov/services/izfeedbackservice.h"
#include "support/shell/shellapplication.h"

#include <QList>

namespace test {

/// Keeps the requests for the feedback dialog that the shell makes, in place of showing it.
class FeedbackService : public IZFeedbackService
{
public:
    void show(const ZFeedbackRequest &request) override { requests << request; }

    QList<ZFeedbackRequest> requests;
};

/// The shell, with a feedback dialog while a test asks for one.
class FeedbackApplication : public ShellApplication
{
public:
    using ShellApplication::ShellApplication;

    IZFeedbackService *feedbackMgr() const override { return hasService ? &service : nullptr; }

    mutable FeedbackService service;
    bool hasService = false;
};

} // namespace test
