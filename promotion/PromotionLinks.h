#pragma once

#include <QString>
#include <QUrl>

namespace Felt {

// The links of the promotion list. Everything that comes from the server passes through here
// before it names a file or opens a page.
namespace PromotionLinks {

// The list request: the endpoint with "id" = the list id, then "name", "rf" and, when `range` is
// above 0, "ra", every value URL-encoded. Invalid (nothing is asked for) when the endpoint is
// empty or not an allowed link.
QUrl ListUrl(const QString& endpoint, const QString& listId, const QString& ownPackage, int refId,
             int range);

// Whether `name` looks like a store package id: letters, digits and "_" in parts joined by dots.
bool LooksLikePackage(const QString& name);

// The store's details page of `package`: the link form with "id" = the encoded package. Invalid
// when the form is empty or not https, or the package does not look like one.
QUrl StoreLink(const QString& linkForm, const QString& package);

// The icon file of an app: the first word of its name reduced to letters, digits, "-" and "_",
// at most 64 of them, followed by ".png". Empty when nothing is left.
QString IconFileName(const QString& appName);

} // namespace PromotionLinks

} // namespace Felt
