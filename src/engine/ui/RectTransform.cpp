#include "engine/ui/RectTransform.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace engine {

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1.0f - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1.0f - pivot_.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 max = offsetMax();
  sizeDelta_ = max - v;
  anchoredPosition_ = {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y};
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 min = offsetMin();
  sizeDelta_ = v - min;
  anchoredPosition_ = {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y};
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0.0f, 0.0f};
  anchorMax_ = {1.0f, 1.0f};
  setOffsetMin({left, bottom});
  setOffsetMax({-right, -top});
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = pivot;
  anchoredPosition_ = position;
  sizeDelta_ = size;
}

Rect RectTransform::layoutIn(const Rect& parent) const {
  float ax0 = parent.x + anchorMin_.x * parent.w, ay0 = parent.y + anchorMin_.y * parent.h;
  float ax1 = parent.x + anchorMax_.x * parent.w, ay1 = parent.y + anchorMax_.y * parent.h;
  float w = ax1 - ax0 + sizeDelta_.x, h = ay1 - ay0 + sizeDelta_.y;
  // The anchor reference point sits between the anchors at the pivot's fraction.
  float refX = lerp(ax0, ax1, pivot_.x), refY = lerp(ay0, ay1, pivot_.y);
  float px = refX + anchoredPosition_.x, py = refY + anchoredPosition_.y;
  return {px - pivot_.x * w, py - pivot_.y * h, w, h};
}

UiNode RectTransform::childNode(const Object& child, const UiNode& parent) {
  UiNode node;
  const RectTransform* rt = child.getComponent<RectTransform>();
  node.layout = rt ? rt->layoutIn(parent.layout) : parent.layout;
  Vec2 pivot = rt ? rt->pivot_ : Vec2{0.5f, 0.5f};
  Vec2 about{node.layout.x + pivot.x * node.layout.w, node.layout.y + pivot.y * node.layout.h};
  const Vec3& ls = child.transform().localScale;
  Vec2 scale{ls.x, ls.y};
  if (rt) scale = {scale.x * rt->feedbackScale_.x, scale.y * rt->feedbackScale_.y};
  node.space = (scale.x == 1.0f && scale.y == 1.0f) ? parent.space : parent.space.scaledAbout(about, scale);
  node.rect = node.space.apply(node.layout);
  node.clipped = parent.clipped;
  node.clip = parent.clip;
  if (const Object* p = child.parent(); p) {
    if (const RectMask* mask = p->getComponent<RectMask>(); mask && mask->enabled()) {
      node.clip = node.clipped ? intersect(node.clip, parent.rect) : parent.rect;
      node.clipped = true;
    }
  }
  return node;
}

namespace {
// The node of object, laid out from root (its outermost canvas), or from the reference screen
// above the top of its tree when root is null. Recursion instead of a list of the ancestors: a
// lookup made every frame allocates nothing.
UiNode resolveFrom(const Object& object, const Object* root) {
  if (&object == root) return root->getComponent<Canvas>()->rootNode();
  UiNode parent;
  if (const Object* p = object.parent()) {
    parent = resolveFrom(*p, root);
  } else {
    parent.layout = parent.rect = {0.0f, 0.0f, 1080.0f, 1920.0f};
  }
  return RectTransform::childNode(object, parent);
}
}  // namespace

UiNode RectTransform::resolve(const Object& object) {
  // The outermost canvas lays the tree out; without one, the reference screen does.
  const Object* root = nullptr;
  for (const Object* p = &object; p; p = p->parent())
    if (p->getComponent<Canvas>()) root = p;
  return resolveFrom(object, root);
}

UiNode RectTransform::resolve() const { return resolve(object()); }

void RectTransform::describe(nlohmann::json& out) const {
  // Rounded to a hundredth of a unit, so that a dump reads the same on every machine.
  auto round = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };
  out["anchored"] = {round(anchoredPosition_.x), round(anchoredPosition_.y)};
}

}  // namespace engine
